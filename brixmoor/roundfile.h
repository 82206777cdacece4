#pragma once
#include <cstdint>
#include "ddatainputstream.h"
#include "dprimitives.h"
#include "dstring.h"
#include "roundfile.ptr"
#include "roundrules.h"

// A round of the brick game as its file gives it: 21 lines of 11 cells, one byte a cell. A
// cell's letter in the legend "abcdefghij" gives the brick's kind and the hits it takes; '.' is
// an empty cell. A file that does not hold just 21 such lines is refused whole, so a broken
// round never half fills the field.
class RoundFile : public dfc::lang::DObject {
public:
    static constexpr int rows = RoundRules::rows;
    static constexpr int columns = RoundRules::columns;

    // "/bxm/data/round" + the number in two digits + ".txt".
    static dfc::lang::DStringPtr fileName(int round);
    // The five backgrounds in turn: "/bxm/img/back1.jpg" to "back5.jpg".
    static dfc::lang::DStringPtr backgroundName(int round);
    // The round's file, opened through the game library. Throws DIOException when it is
    // missing or damaged, its message naming the entry and saying what is wrong.
    static RoundFilePtr load(int round);
    // The same from a stream, named as the entry in what it refuses.
    static RoundFilePtr read(const dfc::io::DDataInputStreamPtr& in, const dfc::lang::DStringPtr& entry);

    // The legend's value of a cell byte: its index + 1, or 0 when the legend lacks it.
    static int legendValue(int cell);
    static int kindOf(int value);
    static int hitsOf(int value);

    int kindAt(int row, int column) { return kindOf(cells[row][column]); }
    int hitsAt(int row, int column) { return hitsOf(cells[row][column]); }
    // The hits still needed to clear the round: all but those of regrowing and solid bricks.
    int hitsToClear();

private:
    // Legend values by row.
    dfc::lang::DintArray2dPtr cells = new dfc::lang::DintArray2d(rows, columns);
};
