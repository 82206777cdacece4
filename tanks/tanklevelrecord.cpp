/*
 * Reads one level's record from the binary level file and refuses a damaged one through
 * LevelFault, naming the entry. read takes the field size from the first two bytes, skips to the
 * level's record with recordOffset and fills the tile and enemy-type arrays. It then compares the
 * file's size with TankRules::fileSize, so that a file of the wrong length is refused before any
 * of its records is used. Last, check counts the record's player starts, bases and enemy starts
 * and bounds its enemy types.
 */
#include "tanklevelrecord.h"
#include "dioexception.h"
#include "levelbytes.h"
#include "levelfault.h"

using dfc::io::DEOFExceptionPtr;
using dfc::io::DInputStreamPtr;
using dfc::lang::DbyteArray;
using dfc::lang::DStringPtr;

namespace {

// The record's place in the file, from 0.
int32_t recordIndex(int32_t level) {
    const int32_t count = TankLevelRecord::recordCount;
    // The second modulo keeps negative levels in range: level -1 gives (-1 + 20) % 20 = 19, and
    // level 20 gives 0.
    return ((level % count) + count) % count;
}

}  // namespace

int64_t TankLevelRecord::recordOffset(int32_t widthTiles, int32_t heightTiles, int32_t level) {
    // The two size bytes are already read, so only whole records are skipped. For a 10 x 10 field
    // at level 3 that is (100 + 20) x 3 = 360 bytes.
    return int64_t(widthTiles * heightTiles + enemyCount) * recordIndex(level);
}

// The file is read to its end, so that bytes cut from a record or added to it are told by the
// size, before any record they shifted is taken for the level.
TankLevelRecordPtr TankLevelRecord::read(const DInputStreamPtr& in, int32_t level, const DStringPtr& entry) {
    LevelBytes bytes(in);
    TankLevelRecordPtr record = new TankLevelRecord();
    try {
        record->widthTiles = bytes.next();
        record->heightTiles = bytes.next();
    } catch (DEOFExceptionPtr&) {
        LevelFault::inFile(entry, u"the file ends before its field's size");
    }
    const int32_t tiles = record->widthTiles * record->heightTiles;
    // A field with a zero side is refused here, before arrays of its size are made.
    if (tiles == 0)
        LevelFault::inFile(entry,
                           DStringPtr(u"a field of ") + record->widthTiles + u" x " + record->heightTiles + u" tiles");
    record->tiles = new DbyteArray(tiles);
    record->types = new DbyteArray(enemyCount);
    try {
        // An end of file while skipping or filling is swallowed; the size check below reports the
        // short file instead.
        bytes.skip(recordOffset(record->widthTiles, record->heightTiles, level));
        bytes.fill(record->tiles);
        bytes.fill(record->types);
    } catch (DEOFExceptionPtr&) {
        // Told by the size.
    }
    // For a 10 x 10 field the wanted size is 2 + 20 x (100 + 20) = 2402 bytes.
    const int64_t size = bytes.size(), wanted = TankRules::fileSize(tiles);
    if (size != wanted)
        LevelFault::inFile(entry, DStringPtr(u"") + int32_t(size) + u" bytes, not the " + int32_t(wanted) + u" of " +
                                      recordCount + u" records of " + record->widthTiles + u" x " +
                                      record->heightTiles + u" tiles and " + enemyCount + u" enemy types");
    // Named as the levels it plays: the first record, played at level 20, is record 20.
    const int32_t index = recordIndex(level);
    // Index 0 is named 20, so records are named 1 to 20.
    record->check(entry, index == 0 ? recordCount : index);
    return record;
}

void TankLevelRecord::check(const DStringPtr& entry, int32_t record) const {
    const DStringPtr place = DStringPtr(u"record ") + record;
    int32_t players = 0, bases = 0, enemyStarts = 0;
    for (int32_t row = 0; row < heightTiles; ++row)
        for (int32_t column = 0; column < widthTiles; ++column) {
            // Shifting off bits 0-2 drops the ground and leaves the object code.
            const int32_t code = tile(column, row) >> 3;
            players += code == playerStart;
            bases += code == baseCode;
            enemyStarts += code == enemyStart;
        }
    if (players != 1) LevelFault::at(entry, place, DStringPtr(u"") + players + u" player starts, not 1");
    if (bases != 1) LevelFault::at(entry, place, DStringPtr(u"") + bases + u" bases, not 1");
    // No lower bound applies, so a record without enemy starts passes.
    if (enemyStarts > TankRules::maxEnemyStarts)
        LevelFault::at(entry, place,
                       DStringPtr(u"") + enemyStarts + u" enemy starts, more than " + TankRules::maxEnemyStarts);
    // type masks with 0xFF, so it is never negative and only the upper bound needs checking.
    for (int32_t enemy = 0; enemy < enemyCount; ++enemy)
        if (type(enemy) >= TankRules::enemyTypes)
            LevelFault::at(entry, place + u", enemy " + (enemy + 1),
                           DStringPtr(u"type ") + type(enemy) + u", none of 0 to " + (TankRules::enemyTypes - 1));
}
