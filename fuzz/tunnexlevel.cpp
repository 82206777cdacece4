// A tunnel-game level file: two ignored bytes, then 8 levels of 10 rows of 15 cells. What
// reads whole is laid out level by level, its bags placed and every join and cell looked at;
// anything else is refused as damaged data.
// Seeds: tnx/data/*.txt
// Max length: 1048576 bytes
// Timeout: 60 s
#include "ddamageddataexception.h"
#include "fuzz_app.h"
#include "fuzz_target.h"
#include "tnxbag.h"
#include "tnxlevel.h"
#include "tunnex.h"

namespace {

void makeField() {
    using namespace dfc::lang;
    Level::grid = new DbyteArray(Level::fileCells);
    Level::allMasks = new DintArray(Level::fileCells);
    Level::crystalCounts = new DintArray(Level::levelsPerFile);
    Level::cells = new DintArray(Level::cellsPerLevel);
    Level::dirtyCells = new DintArray(Level::cellsPerLevel);
    Level::queued = new DboolArray(Level::cellsPerLevel);
    Tunnex::bags = new BagArray(Tunnex::bagCount);
    for (int i = 0; i < Tunnex::bagCount; ++i) Tunnex::bags[i] = new Bag();
}

void layOut(int level) {
    for (int i = 0; i < Level::cellsPerLevel; ++i) Level::cells[i] = Level::allMasks[level * Level::cellsPerLevel + i];
    for (int i = 0; i < Tunnex::bagCount; ++i) Tunnex::bags[i]->reset();
    Level::placeBags();
    Level::countCrystals();
    if (Level::crystalsLeft != Level::crystalCounts[level] || Level::crystalsLeft > Level::cellsPerLevel)
        __builtin_trap();
    int joins = 0;
    for (int row = -1; row <= Tunnex::rows; ++row)
        for (int column = -1; column <= Tunnex::columns; ++column) {
            joins += Level::openLeft(column, row) + Level::openRight(column, row) + Level::openUp(column, row) +
                     Level::openDown(column, row) + Level::bagAt(column, row);
            Level::markDirty(column, row);
        }
    if (joins < 0 || Level::dirtyCount > Level::cellsPerLevel) __builtin_trap();
    for (int i = 0; i < Level::cellsPerLevel; ++i) Level::queued[i] = false;
    Level::dirtyCount = 0;
}

bool readLevels(const uint8_t* data, size_t size) {
    static bool made = false;
    if (!made) {
        makeField();
        made = true;
    }
    try {
        Level::readFrom(fuzz::dataStream(data, size), u"levels");
    } catch (dfc::io::DDamagedDataExceptionPtr&) {
        return false;
    }
    for (int level = 0; level < Level::levelsPerFile; ++level) layOut(level);
    return true;
}

const fuzz::Target target("tunnexlevel", readLevels);

}  // namespace
