// The level file: records found by level number, damaged files refused naming the record and
// the fault, and tile bytes turned into the field (ground, cover, items, starts, base, enemy
// types).
#include "battle_fixture.h"
#include "dbytearrayinputstream.h"
#include "dioexception.h"
#include "text.h"

using dfc::io::DByteArrayInputStream;
using dfc::lang::DbyteArray;
using dfc::lang::DbyteArrayPtr;

namespace {

// Runs on BattleTest's fixture, so each test starts from a fresh battle with a new game under way.
class LevelTest : public BattleTest {};

// A file of 20 records of one row of tiles each: record r holds `row`, its last tile r when
// `numbered`, and the types r mod 8, or `types` for record `changed`.
std::string levelFile(const std::vector<int>& row, bool numbered = true, int changed = -1,
                      const std::vector<int>& tiles = {}, const std::vector<int>& types = {}) {
    // The header is two bytes, the width and then a height of 1. Each record is width tile bytes
    // plus 20 type bytes, so with `playable` a record is 24 bytes and the file is 2 + 20 x 24 =
    // 482.
    std::string bytes{char(row.size()), 1};
    for (int r = 0; r < 20; ++r) {
        std::vector<int> record = r == changed && !tiles.empty() ? tiles : row;
        // Numbering also overwrites the last tile of the `changed` record's own tiles.
        if (numbered) record.back() = r;
        for (int tile : record) bytes += char(tile);
        for (int i = 0; i < 20; ++i) bytes += char(r == changed && i < int(types.size()) ? types[i] : r % 8);
    }
    return bytes;
}

TankLevelRecordPtr readLevel(const std::string& bytes, int level) {
    DbyteArrayPtr array = new DbyteArray(int(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i) array[int(i)] = int8_t(bytes[i]);
    // The name m.bin passed here opens every refusal message the tests expect.
    return TankLevelRecord::read(new DByteArrayInputStream(array), level, u"m.bin");
}

// One player start, one base, one enemy start, and a last tile that levelFile replaces with the
// record number.
const std::vector<int> playable = {tile::player, tile::base, tile::enemy, 0};

TEST_F(LevelTest, LevelLReadsRecordLModulo20) {
    struct Case {
        int level, record;
    };
    // Levels 20 and 21 wrap to records 0 and 1, and the numbered last tile shows which record was
    // read.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{19, 19}, Case{20, 0}, Case{21, 1}}) {
        TankLevelRecordPtr read = readLevel(levelFile(playable), c.level);
        EXPECT_EQ(read->widthTiles, 4);
        EXPECT_EQ(read->heightTiles, 1);
        EXPECT_EQ(read->tile(0, 0), tile::player);
        EXPECT_EQ(read->tile(3, 0), c.record) << "level " << c.level;
        // levelFile writes every type of record r as r mod 8.
        EXPECT_EQ(read->type(19), c.record % 8);
    }
    EXPECT_EQ(TankLevelRecord::recordOffset(13, 18, 21), 13 * 18 + 20);
}

// A file edited by hand is refused in one line naming the entry, the record (numbered as the
// levels it plays) and the fault: bytes cut from a record or added to it are told by the file's
// size, not by what they shifted.
TEST_F(LevelTest, ADamagedFileIsRefusedNamingTheRecordAndTheFault) {
    const std::string file = levelFile(playable);
    // Eight tiles holding six enemy starts, also used as the row of every other record, so the
    // file's size matches a width of 8.
    const std::vector<int> sixStarts = {tile::player, tile::base,  tile::enemy, tile::enemy,
                                        tile::enemy,  tile::enemy, tile::enemy, tile::enemy};
    // Byte 80 lies inside record 3, at bytes 74 to 97. Cutting a byte there gives 481 and adding
    // one gives 483, and both are reported against 482. Dropping the last 24 bytes leaves 458.
    // Level 23 reads record 3, and in types {0, 7, 8} the 8 is the third entry, told as enemy 3.
    // Level 40 reads record 0, which is named record 20.
    const struct {
        const char* what;
        std::string bytes;
        int level;
        const char* message;
    } cases[] = {
        {"a byte cut from a record", file.substr(0, 80) + file.substr(81), 5,
         "m.bin: 481 bytes, not the 482 of 20 records of 4 x 1 tiles and 20 enemy types"},
        {"a byte added to a record", file.substr(0, 80) + "." + file.substr(80), 5,
         "m.bin: 483 bytes, not the 482 of 20 records of 4 x 1 tiles and 20 enemy types"},
        {"a record cut from the end", file.substr(0, file.size() - 24), 19,
         "m.bin: 458 bytes, not the 482 of 20 records of 4 x 1 tiles and 20 enemy types"},
        {"an empty file", "", 1, "m.bin: the file ends before its field's size"},
        {"a file of one byte", "\x04", 1, "m.bin: the file ends before its field's size"},
        {"a field without tiles", std::string{0, 1} + file.substr(2), 1, "m.bin: a field of 0 x 1 tiles"},
        {"an enemy type past 7", levelFile(playable, true, 3, {}, {0, 7, 8}), 23,
         "m.bin, record 3, enemy 3: type 8, none of 0 to 7"},
        {"no player start", levelFile(playable, true, 3, {0, tile::base, 0, 0}), 3,
         "m.bin, record 3: 0 player starts, not 1"},
        {"no base", levelFile(playable, false, 3, {tile::player, 0, tile::enemy, 0}), 3,
         "m.bin, record 3: 0 bases, not 1"},
        {"two bases", levelFile(playable, false, 3, {tile::player, tile::base, tile::base, 0}), 3,
         "m.bin, record 3: 2 bases, not 1"},
        // The first record is played at levels 20, 40 and so on.
        {"no player start in the first record", levelFile(playable, false, 0, {0, tile::base, 0, 0}), 40,
         "m.bin, record 20: 0 player starts, not 1"},
        {"six enemy starts", levelFile(sixStarts, false, 3, sixStarts), 3,
         "m.bin, record 3: 6 enemy starts, more than 5"},
    };
    // Each case must throw DIOException with exactly the listed message; a read that returns is a
    // failure.
    for (const auto& c : cases) {
        try {
            readLevel(c.bytes, c.level);
            ADD_FAILURE() << c.what << ": read";
        } catch (dfc::io::DIOExceptionPtr& e) {
            EXPECT_EQ(narrow(e->getMessage()), c.message) << c.what;
        }
    }
    // Record 3 holds two bases, yet level 4 reads record 4 without complaint.
    EXPECT_EQ(readLevel(levelFile(playable, false, 3, {tile::player, tile::base, tile::base, 0}), 4)->tile(2, 0),
              tile::enemy)
        << "a record is checked when its level is played";
}

TEST_F(LevelTest, TileBytesGiveGroundCoverItemsAndMarks) {
    struct Case {
        int byte;
        int cell;      // the low bits of the block's cells
        int itemKind;  // -1: none
    };
    // The low three bits give the ground and the bits from 3 up give the overlay. Ground bytes 6
    // and 7 leave the cell at 0, overlay 1 adds cover, and item overlays add an entry to the
    // battle's items.
    const Case cases[] = {
        {0, 0, -1},
        {1, 0x01, -1},
        {2, 0x02, -1},
        {5, 0x10, -1},
        {6, 0, -1},
        {7, 0, -1},
        {1 | 1 << 3, 0x01 | GameGrid::cover, -1},
        // Walls and houses stand on bare earth, even over water.
        {2 | 2 << 3, 0x04 | GameGrid::item, 0},
        {1 | 3 << 3, 0x04 | GameGrid::item, 1},
        {4 | 4 << 3, 0x04 | GameGrid::item, 2},
        {3 | 8 << 3, 0x04 | GameGrid::item, 3},
        // Every code from the crate's on is a one-hit item on its ground.
        {1 | 31 << 3, 0x01 | GameGrid::item, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte);
        // Tile (3, 1) spans grid cells 12 to 15 across and 4 to 7 down, four units to a tile. Both
        // corners are checked, so the whole block carries the cell bits.
        buildField({{3, 1, c.byte}});
        EXPECT_EQ(battle->grid->at(12, 4) & 0xFFFF, c.cell);
        EXPECT_EQ(battle->grid->at(15, 7) & 0xFFFF, c.cell);
        // The item is registered at the tile's top-left cell; -1 means no item is there.
        const int owner = battle->grid->ownerAt(GameGrid::item, 12, 4);
        if (c.itemKind < 0) {
            EXPECT_EQ(owner, -1);
        } else {
            ASSERT_GE(owner, 0);
            EXPECT_EQ(battle->items[owner]->kind, c.itemKind);
            EXPECT_EQ(battle->items[owner]->x, 12);
            EXPECT_EQ(battle->items[owner]->y, 4);
        }
    }
}

TEST_F(LevelTest, StartsBaseAndTheFirstEnemiesArePlaced) {
    // On the default field, tile (0, 4) becomes grid (0, 16), (4, 0) becomes (16, 0) and the base
    // at (2, 4) becomes (8, 16).
    buildField();
    // starts[0] holds the player's x, y and direction. The enemy starts follow, the left one
    // first, and starts[3] holds -1 as the first unused entry.
    EXPECT_EQ(battle->starts[0][0], 0);
    EXPECT_EQ(battle->starts[0][1], 16);
    EXPECT_EQ(battle->starts[0][2], GTNK::UP);
    EXPECT_EQ(battle->starts[1][0], 0);
    EXPECT_EQ(battle->starts[2][0], 16);
    EXPECT_EQ(battle->starts[2][2], GTNK::DOWN);
    EXPECT_EQ(battle->starts[3][0], -1);
    EXPECT_EQ(battle->spawnPoints, 2);
    EXPECT_EQ(battle->baseX, 8);
    EXPECT_EQ(battle->baseY, 16);
    // (11, 19) is the last cell of the base's 4 x 4 block.
    EXPECT_TRUE(battle->grid->at(11, 19) & GameGrid::base);
    EXPECT_EQ(battle->player->armour, 3) << "a new game starts with three lives";
    EXPECT_EQ(battle->player->y, 16);
    // newGame brings in the first enemies from the end of the list, 19 and then 18. Enemy 18
    // stands at the right start and is registered there on the grid.
    EXPECT_TRUE(battle->enemies[19]->isState(GTNK::BORN));
    EXPECT_TRUE(battle->enemies[18]->isState(GTNK::BORN));
    EXPECT_EQ(battle->enemies[18]->x, 16);
    EXPECT_FALSE(battle->enemies[17]->hasBeenBorn);
    EXPECT_EQ(battle->grid->ownerAt(GameGrid::tank, 16, 0), 18);
}

TEST_F(LevelTest, WithoutEnemyStartsNoEnemyArrives) {
    // A 1 x 2 field with a player start and a base but no enemy start.
    std::vector<std::vector<int>> rows{{tile::player, tile::base}};
    battle->buildField(record(rows));
    EXPECT_EQ(battle->nextSpawnPoint(), -1);
    // With the countdown below zero, only the missing start point can hold back an arrival.
    battle->spawnCountdown = -1;
    // updateTanks still returns true, so play goes on.
    EXPECT_TRUE(battle->updateTanks());
    for (int i = 0; i < GameTanks::enemyCount; ++i) EXPECT_FALSE(battle->enemies[i]->hasBeenBorn);
}

TEST_F(LevelTest, BaseWallsAreTheItemsRoundTheBaseInsideTheField) {
    // The base is at tile (2, 4). Tiles (1, 3), (2, 3) and (3, 4) touch it but (4, 4) does not,
    // and there is no row below, so three walls are counted.
    buildField({{1, 3, tile::house}, {2, 3, tile::stoneHouse}, {3, 4, tile::crate}, {4, 4, tile::house}});
    ASSERT_EQ(battle->baseWallCount, 3);
    EXPECT_EQ(battle->baseWalls[0][1], 1);
    EXPECT_EQ(battle->baseWalls[1][1], 2);
    EXPECT_EQ(battle->baseWalls[2][1], 3);
}

}  // namespace

namespace {

TEST_F(LevelTest, ALevelFileThatCannotBeOpenedLeavesTheLevelUnloaded) {
    buildField();
    // The resource for level 1 cannot be opened here, so loading fails and the reason goes to the
    // captured diagnostics.
    battle->levelCounter = 1;
    battle->loadLevel();
    EXPECT_FALSE(battle->levelLoaded);
    EXPECT_NE(diagnostics().find("Tanks: level 1 cannot be played: cannot open the resource /tanks/dat/mapbcl.bin"),
              std::string::npos)
        << diagnostics();
}

}  // namespace
