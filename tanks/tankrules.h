#pragma once
#include <cstdint>

// The tank game's level file as the game reads it and the asset builder packs it: the field's
// width and height in tiles, then 20 records, each a byte a tile, row by row, and the types of
// the level's 20 enemies. A tile byte holds the ground in bits 0-2 (1 to 5; 0, 6 and 7 none)
// and an object code above it. A record has one player start, one base and at most five enemy
// starts. Plain numbers, so that the builder reaches them as the game does.
class TankRules {
public:
    static constexpr int records = 20, enemies = 20, enemyTypes = 8, maxEnemyStarts = 5;
    // Object codes: cover, the three walls and houses, the starts, the base, and from the crate
    // on, up to the last a tile byte holds, one-hit items.
    static constexpr int cover = 1, steel = 2, house = 3, stoneHouse = 4, playerStart = 5, enemyStart = 6, base = 7,
                         crate = 8;

    // The bytes of a file whose field is that many tiles.
    static constexpr int64_t fileSize(int tiles) { return 2 + int64_t(records) * (tiles + enemies); }
};
