/*
 * Builds the messages for a damaged level and throws them as DDamagedDataException; at joins the
 * place to the entry, so every message reads entry, place, then what is wrong.
 */
#include "levelfault.h"
#include "ddamageddataexception.h"
#include "excerpt.h"

using dfc::io::DDamagedDataException;
using dfc::io::DDamagedDataExceptionPtr;
using dfc::lang::DString;
using dfc::lang::DStringPtr;

void LevelFault::inFile(const DStringPtr& entry, const DStringPtr& what) {
    throw DDamagedDataExceptionPtr(new DDamagedDataException(entry + u": " + what));
}

void LevelFault::at(const DStringPtr& entry, const DStringPtr& place, const DStringPtr& what) {
    inFile(entry + u", " + place, what);
}

// A string of the one unit, quoted like any other excerpt.
DStringPtr LevelFault::quotedCell(char16_t cell) { return Excerpt::quoted(new DString(&cell, 1)); }

DStringPtr LevelFault::unknownCell(char16_t cell, const DStringPtr& known) {
    return quotedCell(cell) + u" is no cell; a cell is one of " + Excerpt::quoted(known);
}
