/*
 * Reads a stored ladder map into width, height and the row-by-row cells array. readSize parses the
 * two size lines, then each row is copied cell by cell, and the map is refused when no hero's
 * start appears.
 */
#include "mapfile.h"
#include "ddatainputstream.h"
#include "excerpt.h"
#include "levelfault.h"

using dfc::io::DDataInputStream;
using dfc::io::DInputStreamPtr;
using dfc::lang::DcharArray;
using dfc::lang::DString;
using dfc::lang::DStringPtr;

void MapFile::read(const DInputStreamPtr& in, const DStringPtr& entry) {
    LevelLines lines(new DDataInputStream(in), entry);
    width = readSize(lines, u"width");
    height = readSize(lines, u"height");
    // Each size has up to five digits: the product is taken apart so that it cannot overflow.
    if (width > maxCells / height)
        lines.refuse(DStringPtr(u"") + width + u" x " + height + u" cells, more than " + maxCells);
    // The check above keeps width * height at or below maxCells, so this product fits.
    cells = new DcharArray(width * height);
    const DStringPtr known = new DString(LadderRules::cells);
    lines.once(new DString(LadderRules::once));
    bool hero = false;
    for (int32_t row = 0; row < height; ++row) {
        const DStringPtr line = lines.row(row + 1, height, width, known);
        for (int32_t column = 0; column < width; ++column) {
            cells[row * width + column] = line->charAt(column);
            // Rows are only checked against the known cells, so the hero's presence is tracked
            // here and tested after the last row.
            hero = hero || line->charAt(column) == u'P';
        }
    }
    lines.end();
    if (!hero) LevelFault::inFile(entry, u"the map has no hero's start \"P\"");
}

int32_t MapFile::readSize(LevelLines& lines, const DStringPtr& what) {
    const DStringPtr line = lines.next(u"the " + what);
    // At most five digits keeps value below 100000, so the running total cannot overflow.
    bool digits = line->length() >= 1 && line->length() <= LadderRules::sizeDigits;
    int32_t value = 0;
    for (int32_t i = 0; digits && i < line->length(); ++i) {
        const char16_t digit = line->charAt(i);
        digits = digit >= u'0' && digit <= u'9';
        // For "12", value goes 1, then 12; a non-digit clears digits and ends the loop.
        value = value * 10 + (digit - u'0');
    }
    if (!digits) lines.refuse(Excerpt::quoted(line) + u" is no " + what);
    // Lines such as "0" or "00" pass the digit check but give 0.
    if (value < 1) lines.refuse(u"a " + what + u" of 0");
    return value;
}
