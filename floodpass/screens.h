#pragma once
#include <cstdint>
#include "ddatainputstream.h"
#include "dprimitives.h"
#include "entityarray.h"
#include "gameimagearray.h"
#include "riverrules.h"

// The river screens of "/fdp/screens.bin": blocks of 22 x 26 cells, each cell a tile word
// (first-layer tile + 256 x second-layer tile) and perhaps an object; and the levels, each
// a list of screens from the bottom up. Read once; a damaged file is refused whole, so no level
// is ever built from half a file. Everything is static.
class Screens {
public:
    static constexpr int32_t columns = RiverRules::columns, rows = RiverRules::screenRows,
                             cellsPerScreen = columns * rows, maxObjects = RiverRules::maxObjects;
    static constexpr int32_t noTile = RiverRules::noTile, noObject = 255;
    static constexpr int32_t highestKind = RiverRules::highestKind;

    // Loads the land pictures and reads the file, unless it is read already. False, with a
    // diagnostic, when the file is missing or damaged.
    static bool load();
    // Reads a screens file, named as the entry in what it refuses. A file of another size than
    // its screens and levels make, a count out of range, an object kind the game does not know,
    // or a screen of more than 30 objects throws DDamagedDataException naming the entry, the
    // screen or level, and the fault; nothing of it is kept then.
    static void read(const dfc::io::DInputStreamPtr& in, const dfc::lang::DStringPtr& entry);
    // The entry the game reads the file from, as diagnostics name it.
    static dfc::lang::DStringPtr entry();
    // The land pictures, in the tile order of the property "land"; a text without it throws
    // DDamagedDataException naming the key.
    static void loadLand();
    // The first cell of the level's screens with a tile that names no land picture, as
    // "screen S, row R, column C: what"; null when there is none.
    static dfc::lang::DStringPtr unknownLand(int32_t level);
    static void release();

    static int32_t screenCount() { return templateCounts ? templateCounts->length : 0; }
    static int32_t levelCount() { return levels ? levels->length : 0; }
    static int32_t templateCount(int screen) { return templateCounts[screen]; }
    static EntityPtr templateOf(int screen, int index) { return templates[screen * maxObjects + index]; }

    // N x 572 tile words in file order.
    static dfc::lang::DintArrayPtr cells;
    // Up to 30 objects a screen, in file order: screen s's at s x 30.
    static EntityArrayPtr templates;
    static dfc::lang::DbyteArrayPtr templateCounts;
    // Each level's screens, the bottom one first.
    static dfc::lang::DintArray2dPtr levels;
    static GameImageArrayPtr land;
    // The screens of the level being played.
    static dfc::lang::DintArrayPtr currentLevel;
};
