// The battle's rules: the six bonuses, where a bonus may fall, the spade round the base, the
// enemies' rolls, arrivals, the end of a level, and the score and clock of the results.
#include "battle_fixture.h"
#include "gamemain.h"
#include "text.h"
#include "tanktunables.h"

namespace {

class RulesTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Houses stand on all five tiles round the base at (2, 4): three above it and one on each
        // side, since the field has no row below.
        buildField({{1, 3, tile::house}, {2, 3, tile::house}, {3, 3, tile::house}, {1, 4, tile::house},
                    {3, 4, tile::house}});
    }
};

TEST_F(RulesTest, TheSixBonuses) {
    GTNKPtr player = battle->player;
    // Each star raises the player's type by one step, stopping at 3.
    for (int expected : {1, 2, 3, 3}) {
        battle->applyBonus(GameTanks::starBonus);
        EXPECT_EQ(player->type, expected);
    }
    battle->applyBonus(GameTanks::clockBonus);
    EXPECT_EQ(battle->freezeTimer, TankTunables::freezeTime);
    battle->applyBonus(GameTanks::helmetBonus);
    EXPECT_EQ(battle->shieldTimer, TankTunables::shieldTime);
    battle->applyBonus(GameTanks::tankBonus);
    // A new game gives 3 lives, so the tank bonus makes 4.
    EXPECT_EQ(player->armour, 4);

    // The grenade takes every enemy on the field, appearing ones too, and shows explosions.
    enemyAt(3, 2, 8, 4, GTNK::DOWN);
    // Enemy 3, of type 2, joins enemies 18 and 19 from newGame. Enemy 4 was never born and stays
    // unborn.
    battle->applyBonus(GameTanks::grenadeBonus);
    for (int i : {3, 18, 19}) EXPECT_TRUE(battle->enemies[i]->isDestroyed) << i;
    EXPECT_FALSE(battle->enemies[4]->hasBeenBorn);
    // The two arrivals count as kills of type 0, and enemy 3 counts as type 2.
    EXPECT_EQ(battle->kills(0), 2);
    EXPECT_EQ(battle->kills(2), 1);
    EXPECT_EQ(battle->grid->testBlock(GameGrid::tank, 8, 4), 0);
    // Explosions take player bullet slots from 1 up, in state BURSTING.
    int bursting = 0;
    for (int i = 1; i < GameTanks::playerBulletCount; ++i)
        bursting += battle->playerBullets[i]->active && battle->playerBullets[i]->state == GBUL::BURSTING;
    EXPECT_EQ(bursting, 2) << "the enemy at the field's left edge shows no explosion";
    EXPECT_FALSE(battle->playerBullets[0]->active) << "the player's own shot stays free";
}

TEST_F(RulesTest, TheSpadeTurnsTheBaseWallsToSteelAndBackButNeverWallsInATank) {
    ASSERT_EQ(battle->baseWallCount, 5);
    // Breaks and releases the wall at tile (3, 4) and the one at (1, 4), then registers tank 5 on
    // the second wall's cell.
    const int broken = battle->grid->ownerAt(GameGrid::item, 12, 16);
    battle->items[broken]->damage(3);
    battle->grid->releaseBlock(GameGrid::item, 12, 16);
    const int underTank = battle->grid->ownerAt(GameGrid::item, 4, 16);
    battle->items[underTank]->damage(3);
    battle->grid->releaseBlock(GameGrid::item, 4, 16);
    battle->grid->setBlockOwner(GameGrid::tank, 5, 4, 16);

    battle->applyBonus(GameTanks::spadeBonus);
    EXPECT_EQ(battle->spadeTimer, TankTunables::spadeTime);
    // The broken wall returns as steel and is registered again at its cell.
    EXPECT_EQ(battle->items[broken]->kind, GITM::wallBlock);
    EXPECT_TRUE(battle->items[broken]->active) << "a destroyed wall comes back as steel";
    EXPECT_EQ(battle->grid->ownerAt(GameGrid::item, 12, 16), broken);
    EXPECT_FALSE(battle->items[underTank]->active) << "the tank standing there is not walled in";
    EXPECT_EQ(battle->grid->ownerAt(GameGrid::item, 4, 16), -1);
    EXPECT_EQ(battle->grid->ownerAt(GameGrid::tank, 4, 16), 5);

    // Ending the fortification turns the wall back into a house with 3 hit points.
    battle->fortifyBase(false);
    EXPECT_EQ(battle->items[broken]->kind, GITM::firstHouse);
    EXPECT_EQ(battle->items[broken]->hitPoints, 3);
}

TEST_F(RulesTest, ABonusFallsAwayFromTheBaseOffWaterAndItemsAndTheDrawEnds) {
    // Fifty draws from the seeded source. Each bonus must lie at least 8 units from the base on
    // one axis or both, avoid water and items, and set the bonus bit on its cell.
    for (int round = 0; round < 50; ++round) {
        battle->placeBonus();
        EXPECT_GE(battle->bonusKind, 0);
        EXPECT_LE(battle->bonusKind, 5);
        const bool nearBase =
            std::abs(battle->bonusX - battle->baseX) < 8 && std::abs(battle->bonusY - battle->baseY) < 8;
        EXPECT_FALSE(nearBase);
        EXPECT_EQ(battle->grid->testBlock(GameGrid::item | GameGrid::water, battle->bonusX, battle->bonusY), 0);
        EXPECT_TRUE(battle->grid->at(battle->bonusX, battle->bonusY) & GameGrid::bonus);
    }
    // A field of water: the draw gives up and leaves the bonus where it fell last.
    for (int y = 0; y < 20; y += 4)
        for (int x = 0; x < 20; x += 4) battle->grid->setBits(GameGrid::water, x, y);
    battle->placeBonus();
    EXPECT_TRUE(battle->isBonusShown());
}

TEST_F(RulesTest, TakingABonusActsOnThePlayerAndClearsIt) {
    battle->bonusKind = GameTanks::tankBonus;
    battle->bonusTimer = 1000;
    battle->bonusX = 0;
    battle->bonusY = 12;
    battle->grid->setBits(GameGrid::bonus, 0, 12);
    // The bonus is at (0, 12) and the player one unit below it, so the next update picks it up.
    battle->player->place(0, 13, GTNK::UP);
    battle->updateTanks();
    EXPECT_EQ(battle->player->armour, 4);
    EXPECT_FALSE(battle->isBonusShown());
    EXPECT_EQ(battle->grid->at(0, 12) & GameGrid::bonus, 0);
}

TEST_F(RulesTest, TheRollDecidesBetweenAimingKeepingTheCourseAndTurning) {
    struct Case {
        int roll, x, y, direction;
        int endDirection, endState;
    };
    // Level 1 with the defaults: the roll range is 28.
    const Case cases[] = {
        // In line with the base (same column, within 13 units): 24-27 aim at it.
        {24, 8, 4, GTNK::LEFT, GTNK::DOWN, GTNK::MOVING},
        {27, 8, 4, GTNK::LEFT, GTNK::DOWN, GTNK::MOVING},
        // Below 24 the course is kept.
        {23, 8, 4, GTNK::LEFT, GTNK::LEFT, GTNK::MOVING},
        {8, 8, 4, GTNK::RIGHT, GTNK::RIGHT, GTNK::MOVING},
        // Against the field's edge: 8 and above keep facing it, below 8 turn (odd to the
        // left of the course, even to the right).
        {8, 0, 4, GTNK::LEFT, GTNK::LEFT, GTNK::NORMAL},
        {4, 0, 4, GTNK::LEFT, GTNK::UP, GTNK::MOVING},
        {5, 0, 4, GTNK::LEFT, GTNK::DOWN, GTNK::MOVING},
        // Out of line with base and player, aiming does nothing and the course is kept.
        {26, 16, 4, GTNK::LEFT, GTNK::LEFT, GTNK::MOVING},
    };
    EXPECT_EQ(battle->rollRange(), 28);
    // Enemy 0 at (8, 4) shares column 8 with the base at (8, 16), 12 units away. At (16, 4) it
    // lines up with neither the base nor the player at x 0. At (0, 4) facing left, it is against
    // the field's edge.
    for (const Case& c : cases) {
        SCOPED_TRACE("roll " + std::to_string(c.roll));
        // Frees the cells that newGame's enemies hold at the two starts.
        battle->grid->releaseBlock(GameGrid::tank, 0, 0);
        battle->grid->releaseBlock(GameGrid::tank, 16, 0);
        GTNKPtr tank = enemyAt(0, 0, c.x, c.y, c.direction);
        battle->grid->releaseBlock(GameGrid::tank, c.x, c.y);
        battle->steerEnemy(0, c.roll);
        EXPECT_EQ(tank->direction, c.endDirection);
        EXPECT_EQ(tank->state, c.endState);
        // Undoes what the step claimed, both the cell ahead in the new direction and the tank's
        // own, and drops any enemy shot an aim fired, so the next case starts on an empty grid.
        battle->grid->releaseBlock(GameGrid::tank, tank->x + GTNK::_XMO(tank->direction),
                                   tank->y + GTNK::_YMO(tank->direction));
        battle->grid->releaseBlock(GameGrid::tank, tank->x, tank->y);
        battle->enemyBullets[0]->active = false;
    }
}

// Whatever the texts set, even numbers whose sum passes 32 bits: the range stays within 1 and the
// largest number, and aiming reaches as far as it can.
TEST_F(RulesTest, TheRollRangeGrowsWithTheLevelAndNeverDropsBelowOne) {
    const struct {
        int32_t aiLevel, aiPerLevel, range;
    } cases[] = {
        {24, 4, 104}, {0, -5, 1}, {INT32_MAX, 1, INT32_MAX}, {1, INT32_MAX, INT32_MAX}, {INT32_MIN, -1, 1},
    };
    // At level 20 the range is aiLevel + 20 x aiPerLevel, held between 1 and INT32_MAX. 24 + 80
    // gives 104, 0 - 100 gives 1, and INT32_MAX + 20 stays at INT32_MAX.
    battle->levelCounter = 20;
    for (const auto& c : cases) {
        TankTunables::aiLevel = c.aiLevel;
        TankTunables::aiPerLevel = c.aiPerLevel;
        EXPECT_EQ(battle->rollRange(), c.range) << c.aiLevel << " + 20 x " << c.aiPerLevel;
    }
    TankTunables::aiLevel = 0;
    // With the reach at its largest, the base 12 units below the tank is within range.
    TankTunables::aiDistance = TankTunables::aiDistancePerLevel = INT32_MAX;
    battle->grid->releaseBlock(GameGrid::tank, 0, 0);
    battle->grid->releaseBlock(GameGrid::tank, 16, 0);
    GTNKPtr tank = enemyAt(0, 0, 8, 4, GTNK::LEFT);
    battle->grid->releaseBlock(GameGrid::tank, 8, 4);
    battle->aimAtTarget(0, 0);
    EXPECT_EQ(tank->state, GTNK::MOVING) << "aimed at the base, in reach";
}

TEST_F(RulesTest, SixEnemiesShareTheFieldAtLevel1AndSevenAtLevel20) {
    battle->levelCounter = 1;
    EXPECT_EQ(battle->arrivalCap(), 6);
    battle->levelCounter = 20;
    EXPECT_EQ(battle->arrivalCap(), 7);

    // Arrivals every step, each one taken off its start point at once.
    for (int level : {1, 20}) {
        SCOPED_TRACE(level);
        buildField();
        battle->levelCounter = level;
        // With newUnitTime at 0, an arrival may come every step. The long freeze keeps placed
        // enemies where the loop puts them.
        TankTunables::newUnitTime = 0;
        battle->freezeTimer = 1000000;
        int onField = 0;
        for (int step = 0; step < 100; ++step) {
            battle->updateTanks();
            onField = 0;
            for (int i = 0; i < GameTanks::enemyCount; ++i) {
                const GTNKPtr& enemy = battle->enemies[i];
                if (!enemy->hasBeenBorn) continue;
                battle->grid->releaseBlock(GameGrid::tank, enemy->x, enemy->y);
                // Each born enemy is moved to y 8, at x 0 to 16 by its index mod 5, which clears
                // the start points for further arrivals. The count must then settle at the cap.
                enemy->place(4 * (i % 5), 8, GTNK::DOWN);
                ++onField;
            }
        }
        EXPECT_EQ(onField, battle->arrivalCap());
    }
}

TEST_F(RulesTest, AllTwentyDestroyedWinTheLevelAndPlayGoesOnForAWhile) {
    for (int i = 0; i < GameTanks::enemyCount; ++i) {
        battle->enemies[i]->hasBeenBorn = true;
        battle->enemies[i]->isDestroyed = true;
    }
    // With all 20 born and destroyed, the level is won, and updateTanks keeps returning true while
    // the closing time runs.
    EXPECT_TRUE(battle->updateTanks());
    EXPECT_TRUE(battle->levelOver);
    EXPECT_TRUE(battle->levelWon);
    // Moving the end tick back by more than gameTimeLast lets that time pass, so the next update
    // returns false.
    battle->levelEndTick -= TankTunables::gameTimeLast + 1;
    EXPECT_FALSE(battle->updateTanks());
}

TEST_F(RulesTest, ALostLevelIsPlayedAgainAndAWonOneOpensTheNext) {
    battle->levelCounter = 3;
    battle->levelWon = false;
    battle->nextLevel();
    EXPECT_EQ(battle->levelCounter, 3);
    battle->levelWon = true;
    battle->nextLevel();
    EXPECT_EQ(battle->levelCounter, 4);
    EXPECT_FALSE(battle->levelOver);
    EXPECT_FALSE(battle->levelLoaded);
}

TEST_F(RulesTest, TheResultsCountKillsAndShowTheClock) {
    // The expected counts put kind 4 with 0 and kind 7 with 3, giving 2, 2, 1 and 4 kills for
    // kinds 0 to 3. A kill of kind k is worth 10 x (k + 1), which makes 250 points.
    for (int kind : {0, 1, 1, 2, 3, 3, 3, 4, 7}) battle->countKill(kind);
    EXPECT_EQ(battle->kills(0), 2);
    EXPECT_EQ(battle->kills(3), 4);
    EXPECT_EQ(battle->killPoints(), 10 * (2 + 2 * 2 + 3 * 1 + 4 * 4));
    // clockText takes milliseconds and shows whole minutes and seconds, dropping the rest, so
    // 59999 shows 0:59.
    EXPECT_EQ(narrow(GameMain::clockText(65000)), "1:05");
    EXPECT_EQ(narrow(GameMain::clockText(59999)), "0:59");
    EXPECT_EQ(narrow(GameMain::clockText(600000)), "10:00");
}

TEST(ScrollTest, TheFieldIsCentredWhenItFitsElseFollowsThePlayerToItsEdges) {
    struct Case {
        int screen, field, player, expected;
    };
    // A field that fits is centred: (240 - 208) / 2 = 16. Otherwise the offset is half the screen
    // minus the player's position, held between screen - field and 0. So 88 - 100 = -12, 88 - 0 =
    // 88 is held at 0, and 88 - 200 = -112 is held at 176 - 208 = -32.
    const Case across[] = {{240, 208, 100, 16}, {176, 208, 100, -12}, {176, 208, 0, 0}, {176, 208, 200, -32}};
    for (const Case& c : across) EXPECT_EQ(GameTanks::scrollX(c.screen, c.field, c.player), c.expected);
    // A field the same size as the screen gives 0. Otherwise 94 - 150 = -56, 94 - 10 = 84 is held
    // at 0, and 94 - 280 = -186 is held at 188 - 288 = -100.
    const Case down[] = {{288, 288, 200, 0}, {188, 288, 150, -56}, {188, 288, 10, 0}, {188, 288, 280, -100}};
    for (const Case& c : down) EXPECT_EQ(GameTanks::scrollY(c.screen, c.field, c.player), c.expected);
}

}  // namespace
