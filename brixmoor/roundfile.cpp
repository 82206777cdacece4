/*
 * Turns a round number into its data and background names and reads the round file into a grid of
 * legend values, one per cell. The kind and the hits of a brick are looked up by that value in two
 * parallel tables, and hitsToClear sums the hits that count towards clearing the round. Reading
 * closes the stream on success and on an I/O failure, which is passed on to the caller.
 */
#include "roundfile.h"
#include "dioexception.h"
#include "gamelib.h"
#include "gametables.h"
#include "levellines.h"

using dfc::io::DDataInputStream;
using dfc::io::DDataInputStreamPtr;
using dfc::io::DIOExceptionPtr;
using dfc::lang::DString;
using dfc::lang::DStringPtr;

namespace {

// Value, kind and hits of each legend letter: "a" to "j" give values 1 to 10.
constexpr int kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 1, 9};
// Parallel to kinds by legend value; value 0, an empty or unknown cell, has kind 0 and no hits.
constexpr int hits[] = {0, 2, 3, 1, 1, 1, 1, 1, 1, 2, 5};

}  // namespace

DStringPtr RoundFile::fileName(int round) {
    // Round 7 gives "/bxm/data/round07.txt", and round 12 gives "round12.txt".
    return DStringPtr(round < 10 ? u"/bxm/data/round0" : u"/bxm/data/round") + round + u".txt";
}

DStringPtr RoundFile::backgroundName(int round) {
    // The backgrounds repeat every five rounds: round 5 uses back5, and round 6 uses back1.
    return DStringPtr(u"/bxm/img/back") + ((round - 1) % 5 + 1) + u".jpg";
}

RoundFilePtr RoundFile::load(int round) {
    const DStringPtr name = fileName(round);
    DDataInputStreamPtr in = new DDataInputStream(GameLib::openResource(name));
    try {
        RoundFilePtr file = read(in, GameLib::servingEntry(name));
        in->close();
        return file;
    } catch (DIOExceptionPtr&) {
        in->close();
        // Rethrown after closing, so loadLevel sees the failure and ends the game.
        throw;
    }
}

RoundFilePtr RoundFile::read(const DDataInputStreamPtr& in, const DStringPtr& entry) {
    RoundFilePtr file = new RoundFile();
    LevelLines lines(in, entry);
    const DStringPtr cells = new DString(RoundRules::cells);
    for (int row = 0; row < rows; ++row) {
        // Each row is requested by its 1-based number, along with the row count, the width and the
        // allowed cell characters.
        const DStringPtr line = lines.row(row + 1, rows, columns, cells);
        for (int column = 0; column < columns; ++column) file->cells[row][column] = legendValue(line->charAt(column));
    }
    lines.end();
    return file;
}

int RoundFile::legendValue(int cell) {
    const DStringPtr& legend = GameTables::brixmoorLegend;
    // Bytes of 128 and above give 0; a byte the legend lacks gives −1 + 1 = 0.
    return cell < 128 ? legend->indexOf(char16_t(cell)) + 1 : 0;
}

int RoundFile::kindOf(int value) { return kinds[value]; }

int RoundFile::hitsOf(int value) { return hits[value]; }

int RoundFile::hitsToClear() {
    int total = 0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const int kind = kindAt(row, column);
            // Kinds 3 and 5 add nothing; for example, value 10 has kind 9 and adds 5 hits.
            if (kind != 3 && kind != 5) total += hitsAt(row, column);
        }
    return total;
}
