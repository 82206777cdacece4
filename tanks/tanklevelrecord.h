#pragma once
#include <cstdint>
#include "dinputstream.h"
#include "dprimitives.h"
#include "dstring.h"
#include "tanklevelrecord.ptr"
#include "tankrules.h"

// One level of the binary level file: the field size in tiles (two bytes at the start), then
// 20 records, each a byte per tile row by row and the types of the level's 20 enemies.
// Level L reads record L mod 20.
class TankLevelRecord : public dfc::lang::DObject {
public:
    static constexpr int32_t recordCount = TankRules::records;
    static constexpr int32_t enemyCount = TankRules::enemies;
    // Tile bytes: the ground in bits 0-2, the object code above.
    static constexpr int32_t coverCode = TankRules::cover, firstWallCode = TankRules::steel,
                             lastWallCode = TankRules::stoneHouse, playerStart = TankRules::playerStart,
                             enemyStart = TankRules::enemyStart, baseCode = TankRules::base,
                             firstCrateCode = TankRules::crate;

    // The record of the level, from a file named as the entry in what it refuses. A file of
    // another size than its field and records make, or a record of an enemy type the game does
    // not know, or not one player start, one base and at most five enemy
    // starts, throws DDamagedDataException naming the entry, the record and the fault.
    static TankLevelRecordPtr read(const dfc::io::DInputStreamPtr& in, int32_t level,
                                   const dfc::lang::DStringPtr& entry);
    // Bytes skipped to reach the level's record.
    static int64_t recordOffset(int32_t widthTiles, int32_t heightTiles, int32_t level);

    int32_t tile(int32_t column, int32_t row) const { return tiles[row * widthTiles + column] & 0xFF; }
    int32_t type(int32_t enemy) const { return types[enemy] & 0xFF; }

    int32_t widthTiles = 0;
    int32_t heightTiles = 0;
    dfc::lang::DbyteArrayPtr tiles;
    dfc::lang::DbyteArrayPtr types;

private:
    // `record` from 1 to 20, as the levels it plays.
    void check(const dfc::lang::DStringPtr& entry, int32_t record) const;
};
