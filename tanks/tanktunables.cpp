#include "tanktunables.h"
#include "stringmanager.h"

int32_t TankTunables::bonusShown;
int32_t TankTunables::freezeTime;
int32_t TankTunables::shieldTime;
int32_t TankTunables::shieldAtStart;
int32_t TankTunables::spadeTime;
int32_t TankTunables::aiLevel;
int32_t TankTunables::aiPerLevel;
int32_t TankTunables::aiDistance;
int32_t TankTunables::aiDistancePerLevel;
int32_t TankTunables::newUnitTime;
int32_t TankTunables::bornTime;
int32_t TankTunables::gameTimeLast;
int32_t TankTunables::explodeFrameTime;

namespace {

// A time from 0 to an hour: the timers count it down by steps of 64 bits, and a longer one
// would hold the battle (a freeze, a level's end) past any play.
constexpr int32_t longestTime = 3600000;
// An explosion shows four frames; the player's shot is held until the last is over.
constexpr int32_t longestFrame = 10000;
// The enemies' odds and reach grow with the level; none of them is negative.
constexpr int32_t mostSkill = 1000000;

struct Entry {
    const char16_t* key;
    int32_t* value;
    int32_t byDefault;
    int32_t highest;
};

const Entry entries[] = {
    {u"BON_TIME_IS_ACTIVE", &TankTunables::bonusShown, 40000, longestTime},
    {u"BON_TIME_FOR_TIME", &TankTunables::freezeTime, 10000, longestTime},
    {u"BON_TIME_FOR_KASK", &TankTunables::shieldTime, 10000, longestTime},
    {u"BON_TIME_FOR_KASK_START", &TankTunables::shieldAtStart, 3000, longestTime},
    {u"BON_TIME_FOR_SPADE", &TankTunables::spadeTime, 30000, longestTime},
    {u"ETNK_AI_LEVEL", &TankTunables::aiLevel, 24, mostSkill},
    {u"ETNK_AI_PER_LEVEL", &TankTunables::aiPerLevel, 4, mostSkill},
    {u"ETNK_AI_DISTANCE", &TankTunables::aiDistance, 12, mostSkill},
    {u"ETNK_AI_DISTANCE_PER_LEVEL", &TankTunables::aiDistancePerLevel, 1, mostSkill},
    {u"ETNK_TIME_FOR_NEW_UNIT", &TankTunables::newUnitTime, 5000, longestTime},
    {u"ETNK_TIME_FOR_BORN", &TankTunables::bornTime, 3000, longestTime},
    {u"GAME_TIME_LAST", &TankTunables::gameTimeLast, 5000, longestTime},
    {u"EXPLODE_TIME_ANIMATION", &TankTunables::explodeFrameTime, 120, longestFrame},
};

}  // namespace

void TankTunables::load() {
    for (const Entry& entry : entries)
        *entry.value = StringManager::getInt(entry.key, entry.byDefault, 0, entry.highest);
}

void TankTunables::setDefaults() {
    for (const Entry& entry : entries) *entry.value = entry.byDefault;
}
