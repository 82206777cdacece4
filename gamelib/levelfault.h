#pragma once
#include "dstring.h"

// A level file found damaged, told in the one shape every level reader uses: the entry, the
// place in it (a line, a record) and what is wrong there, never what that leads to. Thrown as
// DDamagedDataException, so that a game refuses the level on it as on any damaged level and
// names the message once.
class LevelFault {
public:
    // "<entry>: <what>", a fault of the file as a whole.
    [[noreturn]] static void inFile(const dfc::lang::DStringPtr& entry, const dfc::lang::DStringPtr& what);
    // "<entry>, <place>: <what>".
    [[noreturn]] static void at(const dfc::lang::DStringPtr& entry, const dfc::lang::DStringPtr& place,
                                const dfc::lang::DStringPtr& what);
    static dfc::lang::DStringPtr quotedCell(char16_t cell);
    // What is wrong with a cell that is none of the format's: the cell quoted, and the cells there are.
    static dfc::lang::DStringPtr unknownCell(char16_t cell, const dfc::lang::DStringPtr& known);
};
