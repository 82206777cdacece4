/*
 * Sets up the shared state each tanks test needs, then gives tests short ways to build a level,
 * aim a shot and put an enemy on the field. SetUp loads the tank tables, the default tunables, a
 * random source seeded with 7 and a five-entry sound table, then builds the battle and starts a
 * new game. TearDown drops the battle first, then the diagnostics, the sound table, the random
 * source and the tank tables. The field helpers turn rows of tile codes into a TankLevelRecord and
 * pass it to the battle's buildField.
 */
#include "battle_fixture.h"
#include "captured_diagnostics.h"
#include "gamelib.h"
#include "gametables.h"
#include "sound.h"
#include "tanktunables.h"

using dfc::lang::DbyteArray;

void BattleTest::SetUp() {
    GameTables::initTanks();
    TankTunables::setDefaults();
    GameLib::sharedRandom = new dfc::util::DRandom();
    // A fixed seed makes every draw from sharedRandom repeat from run to run.
    GameLib::sharedRandom->setSeed(7);
    Sound::soundTable = new dfc::microedition::media::DPlayerArray(5);
    // Capture starts before the battle is built, so messages printed while making objects and
    // starting the game are kept.
    beginDiagnostics();
    battle = new GameTanks();
    battle->makeObjects();
    battle->newGame();
}

void BattleTest::TearDown() {
    battle = nullptr;
    endDiagnostics();
    Sound::soundTable = nullptr;
    GameLib::sharedRandom = nullptr;
    GameTables::releaseTanks();
}

TankLevelRecordPtr BattleTest::record(const std::vector<std::vector<int>>& rows, const std::vector<int>& types) {
    TankLevelRecordPtr result = new TankLevelRecord();
    result->heightTiles = int(rows.size());
    // rows must not be empty, and every row is taken to be as long as the first.
    result->widthTiles = int(rows[0].size());
    result->tiles = new DbyteArray(result->widthTiles * result->heightTiles);
    for (int row = 0; row < result->heightTiles; ++row)
        for (int column = 0; column < result->widthTiles; ++column)
            result->tiles[row * result->widthTiles + column] = int8_t(rows[row][column]);
    result->types = new DbyteArray(TankLevelRecord::enemyCount);
    // Only the first types.size() entries are written.
    for (int i = 0; i < int(types.size()); ++i) result->types[i] = int8_t(types[i]);
    return result;
}

void BattleTest::buildField(const std::vector<std::vector<int>>& extra) {
    // The default field is 5 x 5 of road, with enemy starts in the two top corners, the player
    // start at the bottom left and the base at the bottom middle.
    std::vector<std::vector<int>> rows(5, std::vector<int>(5, tile::road));
    rows[0][0] = rows[0][4] = tile::enemy;
    rows[4][0] = tile::player;
    rows[4][2] = tile::base;
    // Each change is {column, row, tile}, and later changes overwrite earlier ones: {3, 1,
    // tile::house} sets row 1, column 3.
    for (const std::vector<int>& change : extra) rows[change[1]][change[0]] = change[2];
    battle->buildField(record(rows));
}

GBULPtr BattleTest::bullet(bool byPlayer, int x, int y, int direction, int power) {
    // Slot 0 of the owner's bullets is reused, and whatever it held is overwritten.
    GBULPtr shot = byPlayer ? battle->playerBullets[0] : battle->enemyBullets[0];
    shot->active = true;
    shot->byPlayer = byPlayer;
    shot->state = GBUL::FLYING;
    shot->x = x;
    shot->y = y;
    shot->direction = direction;
    shot->power = power;
    return shot;
}

GTNKPtr BattleTest::enemyAt(int index, int type, int x, int y, int direction) {
    GTNKPtr tank = battle->enemies[index];
    tank->init(type);
    tank->hasBeenBorn = true;
    tank->place(x, y, direction);
    // Records the enemy's index as owner of the tank block at (x, y).
    battle->grid->setBlockOwner(GameGrid::tank, index, x, y);
    return tank;
}

std::string BattleTest::diagnostics() const {
    return printedDiagnostics();
}
