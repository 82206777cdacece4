// The tank game's level file reader and the field built from it, on any bytes: each of the
// file's records is read as the level of its number, built into the field and played for a few
// steps, so that odd sizes, starts, items and types reach the battle.
// Seeds: tanks/dat/mapbcl.bin
// Max length: 1048576 bytes
// Timeout: 60 s
#include "ddamageddataexception.h"
#include "drandom.h"
#include "fuzz_app.h"
#include "fuzz_target.h"
#include "gamelib.h"
#include "gametanks.h"
#include "sound.h"
#include "tanklevelrecord.h"
#include "tanktunables.h"

namespace {

// The tunables the battle reads, with enemies made at once.
bool setUp() {
    TankTunables::setDefaults();
    TankTunables::newUnitTime = 0;
    TankTunables::bornTime = 60;
    GameLib::sharedRandom = new dfc::util::DRandom();
    Sound::soundTable = new dfc::microedition::media::DPlayerArray(5);
    return true;
}

// Steps enough for enemies to arrive, appear, move and fire.
constexpr int steps = 40;
// Fields above this many tiles are read but not played, to keep each run short.
constexpr int playedTiles = 4096;

void play(const TankLevelRecordPtr& record, int level, uint8_t bonus) {
    GameTanksPtr battle = new GameTanks();
    battle->makeObjects();
    battle->newGame();
    battle->levelCounter = level;
    battle->buildField(record);
    for (int step = 0; step < steps; ++step) battle->updateTanks();
    battle->placeBonus();
    battle->applyBonus(bonus % 6);
    battle->release();
}

bool playLevels(const uint8_t* data, size_t size) {
    static const bool ready = setUp();
    (void)ready;
    for (int level = 0; level < TankLevelRecord::recordCount; ++level) {
        TankLevelRecordPtr record;
        try {
            record = TankLevelRecord::read(fuzz::dataStream(data, size), level, u"levels");
        } catch (dfc::io::DDamagedDataExceptionPtr&) {
            return false;
        }
        if (record->widthTiles * record->heightTiles > playedTiles) continue;
        GameLib::sharedRandom->setSeed(int64_t(size) + level);
        play(record, level, data[size - 1]);
    }
    return true;
}

const fuzz::Target target("tanks_level", playLevels);

}  // namespace
