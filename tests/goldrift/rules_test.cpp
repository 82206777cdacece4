// The rules of play on small levels of the test's own: free cells and footing, the distance
// field, the runners' moves, the rules of a cell entered, holes and enemies caught in them.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "game_fixture.h"
#include "gamelib.h"
#include "keystate.h"
#include "sound.h"

using dfc::microedition::media::DPlayerPtr;

namespace {

// Cells are numbered row by row across gridWidth.
int cellOf(int col, int row) { return row * Goldrift::gridWidth + col; }

int distanceAt(int col, int row) { return Goldrift::distance[cellOf(col, row)]; }

// Calls playStep directly, one game step each, with no frames between.
void steps(int count) {
    for (int i = 0; i < count; ++i) Goldrift::playStep();
}

// A complete distance field.
void completePaths() {
    // Starts the field anew and runs 200 passes; at twenty layers a pass that reaches far beyond
    // any distance on these maps.
    Goldrift::pathsReset = true;
    for (int i = 0; i < 200; ++i) Goldrift::findPaths();
}

}  // namespace

class Rules : public GoldriftTest {};

TEST_F(Rules, FreeCellsAndFooting) {
    inGame([&] {
        loadLevel(80, {
                          "-H       $  ",
                          "  #BHdD ~-  ",
                          "P           ",
                      });
        struct Free {
            int col, row;
            bool falling, free;
        };
        // The map is widened to 12 x 14, so column -1, column 12 and row 14 lie outside it. # and
        // B are not free; the ladder H at column 4 is free to walk but not to fall into, and a
        // falling runner passes through the hole d, the handrail, the ~ cell and gold.
        const Free frees[] = {{-1, 0, false, false}, {12, 0, false, false}, {0, 14, false, false},
                              {2, 1, false, false},  {3, 1, false, false},  {4, 1, false, true},
                              {4, 1, true, false},   {5, 1, true, true},    {0, 0, true, true},
                              {8, 1, true, true},    {9, 0, true, true}};
        for (const Free& f : frees)
            EXPECT_EQ(Goldrift::isFree(f.col, f.row, f.falling), f.free) << f.col << "," << f.row << " " << f.falling;
        // Standing on column x of the top row, entered from its right or its left.
        const bool stands[] = {true, true, true, true, true, true, true, false, false, false, false};
        // Column x is reached from x - 1, or column 0 from column 1: he stands on the handrail and
        // ladder of the top row itself, and over #, B, H, d and D in the row below; over the
        // blank, ~ and - under columns 7 to 10 he does not.
        for (int x = 0; x < 11; ++x) {
            const bool fromRight = x == 0;
            EXPECT_EQ(Goldrift::canStand(fromRight ? 1 : x - 1, fromRight ? -1 : 1), stands[x]) << "column " << x;
        }
    });
}

TEST_F(Rules, TheDistanceFieldGrowsTwentyLayersAStep) {
    inGame([&] {
        loadLevel(80, {"P" + std::string(44, ' '), std::string(45, '#')});
        // The first pass after loading only restarts the field, setting the hero's cell to 0.
        Goldrift::findPaths();
        EXPECT_EQ(distanceAt(0, 0), 0);
        for (int col = 1; col < 45; ++col) ASSERT_EQ(distanceAt(col, 0), -1) << "the restart gives only 0";
        Goldrift::findPaths();
        EXPECT_EQ(distanceAt(20, 0), 20);
        EXPECT_EQ(distanceAt(21, 0), -1);
        Goldrift::findPaths();
        EXPECT_EQ(distanceAt(40, 0), 40);
        EXPECT_EQ(distanceAt(41, 0), -1);
        Goldrift::findPaths();
        EXPECT_EQ(distanceAt(44, 0), 44);
        EXPECT_EQ(Goldrift::frontier[0], -1) << "the last layer came out empty";
        EXPECT_EQ(distanceAt(5, 1), -1) << "bricks are never entered";
    });
}

TEST_F(Rules, ADropIsValuedAtItsTopAndAHoleStopsTheScanUp) {
    inGame([&] {
        const std::vector<std::string> rows = {
            "            ",
            "   ###      ",
            "            ",
            "      P     ",
            "############",
        };
        // The hero stands at column 6 of row 3 on the floor; above him rows 0 to 2 are open, but
        // for a ledge at columns 3 to 5 of row 1.
        loadLevel(80, rows);
        completePaths();
        // A runner at the top of column 6 falls straight to the hero's row, so the whole drop
        // counts as one move, valued where it starts.
        EXPECT_EQ(distanceAt(6, 0), distanceAt(6, 3) + 1) << "the top of the drop";
        EXPECT_EQ(distanceAt(6, 1), -1) << "nothing along the drop";
        EXPECT_EQ(distanceAt(6, 2), -1);
        EXPECT_GT(distanceAt(4, 0), 0) << "the ledge, by its left-hand drop";

        std::vector<std::string> holed = rows;
        holed[2][6] = 'd';
        // A hole at column 6 of row 2 breaks the drop: a runner at row 1 now stands on it.
        loadLevel(81, holed);
        completePaths();
        EXPECT_NE(distanceAt(6, 0), distanceAt(6, 3) + 1) << "the scan up stops at the hole";
        EXPECT_GT(distanceAt(6, 1), 0) << "the hole is ground to stand on";
    });
}

TEST_F(Rules, RunnersWalkAndClimbByTheirSpeedsAndStopAtWalls) {
    inGame([&] {
        loadLevel(80, {
                          "            ",
                          "#P    A     ",
                          "####H#######",
                          "    H       ",
                      });
        Runner& hero = *Goldrift::hero;
        // The hero moves 3 pixels a call and the enemy 1.
        hero.moveHorizontal(1);
        EXPECT_EQ(hero.offsetX, 3);
        Goldrift::enemies[0]->moveHorizontal(1);
        EXPECT_EQ(Goldrift::enemies[0]->offsetX, 1);
        hero.moveHorizontal(1);
        EXPECT_EQ(hero.col, 1);
        hero.moveHorizontal(1);
        // The third call takes him to 9, past half of the 16-pixel tile, so he counts in column 2
        // at 9 - 16 = -7.
        EXPECT_EQ(hero.col, 2) << "past half a tile it is in the next cell";
        EXPECT_EQ(hero.offsetX, 9 - 16);
        EXPECT_TRUE(hero.cellEntered);

        place(Goldrift::hero, 1, 1, Runner::walking);
        // Column 0 of row 1 is a brick, so a step left stays put, stops him and still marks the
        // cell entered.
        hero.moveHorizontal(-1);
        EXPECT_EQ(hero.offsetX, 0) << "blocked by the brick";
        EXPECT_EQ(hero.col, 1);
        EXPECT_EQ(hero.state, Runner::standing);
        EXPECT_TRUE(hero.cellEntered);

        // Falling onto the ladder at column 4 of row 2 lands him on its top, while a standing
        // runner climbs down it.
        place(Goldrift::hero, 4, 1, Runner::falling);
        hero.moveVertical(1, true);
        EXPECT_EQ(hero.offsetY, 0) << "lands on the top of the ladder";
        EXPECT_EQ(hero.state, Runner::standing);
        place(Goldrift::hero, 4, 1, Runner::standing);
        hero.moveVertical(1, false);
        EXPECT_EQ(hero.offsetY, 3) << "and climbs down it";
    });
}

TEST_F(Rules, EnteringACell) {
    inGame([&] {
        loadLevel(80, {
                          "P$ G - E     ",
                          "#####d## ####",
                          "#############",
                      });
        Runner& hero = *Goldrift::hero;
        ASSERT_EQ(Goldrift::goldLeft, 1);
        place(Goldrift::hero, 1, 0, Runner::walking);
        // Taking the only $ scores 10 and turns the closed exit at column 7 into E.
        Goldrift::enterCell(Goldrift::hero);
        EXPECT_EQ(Goldrift::score, 10);
        EXPECT_EQ(Goldrift::goldLeft, 0);
        EXPECT_EQ(cellAt(1, 0), ' ');
        EXPECT_EQ(cellAt(7, 0), 'E') << "the last gold opens the exit";

        place(Goldrift::hero, 3, 0, Runner::walking);
        Goldrift::enterCell(Goldrift::hero);
        EXPECT_EQ(Goldrift::score, 20) << "dropped gold scores";
        EXPECT_EQ(cellAt(3, 0), ' ');

        place(Goldrift::hero, 5, 0, Runner::walking);
        Goldrift::enterCell(Goldrift::hero);
        EXPECT_EQ(hero.state, Runner::hanging);

        // Column 8 has nothing under it, so he falls, unless an enemy trapped in that cell holds
        // him up.
        place(Goldrift::hero, 8, 0, Runner::walking);
        Goldrift::enterCell(Goldrift::hero);
        EXPECT_EQ(hero.state, Runner::falling);

        RunnerPtr guard = new Runner();
        Goldrift::enemies[0] = guard;
        Goldrift::enemyCount = 1;
        place(guard, 8, 1, Runner::trapped);
        place(Goldrift::hero, 8, 0, Runner::walking);
        Goldrift::enterCell(Goldrift::hero);
        EXPECT_EQ(hero.state, Runner::walking) << "a trapped enemy below holds him up";
    });
}

TEST_F(Rules, EnemiesAreTrappedTakeGoldAndCatchTheHeroOnce) {
    inGame([&] {
        loadLevel(80, {
                          "  G- P      ",
                          "##d#########",
                          "############",
                      });
        RunnerPtr guard = new Runner();
        Goldrift::enemies[0] = guard;
        Goldrift::enemyCount = 1;
        place(guard, 2, 0, Runner::walking);
        // The guard starts on G at column 2, above the hole in row 1.
        Goldrift::enterCell(guard);
        EXPECT_EQ(cellAt(2, 0), ' ') << "an enemy walking onto dropped gold takes it";
        EXPECT_EQ(Goldrift::score, 0);
        place(guard, 3, 0, Runner::standing);
        Goldrift::enterCell(guard);
        EXPECT_EQ(guard->state, Runner::standing) << "a standing enemy keeps its state on a handrail";
        place(guard, 2, 1, Runner::walking);
        Goldrift::enterCell(guard);
        EXPECT_EQ(guard->state, Runner::trapped);
        EXPECT_EQ(guard->timer, Goldrift::trapTime);

        RunnerPtr second = new Runner();
        Goldrift::enemies[1] = second;
        Goldrift::enemyCount = 2;
        place(guard, 5, 0, Runner::walking);
        place(second, 5, 0, Runner::walking);
        const int lives = Goldrift::lives;
        Goldrift::enterCell(Goldrift::hero);
        EXPECT_EQ(Goldrift::lives, lives - 1) << "two enemies, one life";
        EXPECT_EQ(Goldrift::gameState, Goldrift::introState);
    });
}

TEST_F(Rules, TrappedGoldFallsOnlyIntoEmptyCells) {
    inGame([&] {
        loadLevel(80, {"P           ", "  d  d      ", "############"});
        RunnerPtr guard = new Runner();
        Goldrift::enemies[0] = guard;
        Goldrift::enemyCount = 1;
        // A handrail above the hole at column 2, while column 5 has a blank above its hole.
        Goldrift::setCell(cellOf(2, 0), u'-');
        int dropped = 0;
        // Each pass sends the guard into both holes; gold may come up only above column 5, and it
        // is cleared so every pass starts from a blank.
        for (int i = 0; i < 300; ++i) {
            place(guard, 2, 1, Runner::walking);
            Goldrift::enterCell(guard);
            ASSERT_EQ(cellAt(2, 0), '-') << "the handrail stays";
            place(guard, 5, 1, Runner::walking);
            Goldrift::enterCell(guard);
            if (cellAt(5, 0) == 'G') {
                ++dropped;
                Goldrift::setCell(cellOf(5, 0), u' ');
            }
        }
        // At the rate the message names, 300 passes give near 37 drops; 10 leaves room for chance.
        EXPECT_GT(dropped, 10) << "about one in eight";
    });
}

TEST_F(Rules, AHoleOpensStaysAndGrowsBack) {
    inGame([&] {
        loadLevel(80, {"            ", " P          ", "############", "            "});
        // He stands at column 1 of row 1 on the floor of row 2, so the cut goes into column 2 of
        // row 2.
        Goldrift::hero->dirX = 0;
        ASSERT_TRUE(Goldrift::cutHole()) << "with no facing he cuts to the right";
        EXPECT_EQ(cellAt(2, 2), 'D');
        EXPECT_EQ(Goldrift::hero->state, Runner::digging);
        steps(4);
        EXPECT_EQ(cellAt(2, 2), 'd');
        EXPECT_EQ(Goldrift::hero->state, Runner::standing);
        steps(126);  // 8000 - 130 x 60 = 200 left
        EXPECT_EQ(cellAt(2, 2), 'd');
        // At 60 each, step 131 leaves 140 and shows the closing D; steps 132 and 133 leave 80 and
        // 20, and step 134 runs out and sets the brick.
        steps(1);
        EXPECT_EQ(cellAt(2, 2), 'D');
        steps(2);
        EXPECT_EQ(cellAt(2, 2), 'D');
        steps(1);
        EXPECT_EQ(cellAt(2, 2), '#');
        EXPECT_EQ(Goldrift::holes[0][0], -1) << "the slot is free again";
    });
}

// The regrowth sound plays when the sound started last has ended: a cut's sound that has
// ended no longer holds it back, with the game tune looping unheard beneath.
TEST_F(Rules, ABrickGrowingBackIsHeardOnceTheSoundBeforeHasEnded) {
    inGame([&] {
        loadLevel(80, {"            ", " P          ", "############", "            "});
        // Music at level 0 lets the game tune loop without being heard, so the samples hold only
        // the game's other sounds.
        Sound::setMusicLevel(0);
        Sound::play(Goldrift::gameTune, -1);
        Goldrift::hero->dirX = 1;
        ASSERT_TRUE(Goldrift::cutHole());
        auto silent = [](const std::vector<int16_t>& samples) {
            return std::all_of(samples.begin(), samples.end(), [](int16_t s) { return s == 0; });
        };
        // A game step comes every second frame.
        const size_t stepAudio = device->audioRate() * 2 * GameLib::framePeriod / 1000;
        std::vector<int16_t> before;
        // Takes each step's samples before the step, so when the brick is back, before holds the
        // slice just ahead of it; 200 passes bound the wait.
        for (int i = 0; i < 200 && cellAt(2, 2) != '#'; ++i) {
            before = device->takeAudio(stepAudio);
            steps(1);
        }
        ASSERT_EQ(cellAt(2, 2), '#');
        EXPECT_TRUE(silent(before)) << "the cut's sound has ended";
        // The regrowth sound is the one started last.
        EXPECT_EQ(Sound::currentPlayer.get(), DPlayerPtr(Sound::soundTable[Goldrift::regrowSound]).get());
        EXPECT_FALSE(silent(device->takeAudio(stepAudio))) << "the regrowth is heard";
    });
}

TEST_F(Rules, HolesThatCannotBeCut) {
    inGame([&] {
        loadLevel(80, {
                          "  $ H      P",
                          "#B##########",
                          "############",
                      });
        struct Cut {
            const char* what;
            int col, row, dirX;
        };
        // From column 0 facing right the cut would hit the armour B; from 3 and 5 facing left it
        // would go under the $ and the H; from column 11 facing right column 12 lies past the
        // 12-wide grid.
        const Cut cuts[] = {{"armour", 0, 0, 1}, {"under gold", 3, 0, -1}, {"under a ladder", 5, 0, -1},
                            {"outside the grid", 11, 0, 1}};
        for (const Cut& cut : cuts) {
            SCOPED_TRACE(cut.what);
            place(Goldrift::hero, cut.col, cut.row, Runner::standing);
            Goldrift::hero->dirX = cut.dirX;
            EXPECT_FALSE(Goldrift::cutHole());
            EXPECT_EQ(Goldrift::hero->state, Runner::standing);
        }
        // Values past the 168 cells fill every slot, so none is free.
        for (int i = 0; i < Goldrift::holeSlots; ++i) Goldrift::holes[i][0] = 1000 + i;
        place(Goldrift::hero, 6, 0, Runner::standing);
        Goldrift::hero->dirX = 1;
        // Cleared so any sound the cut started would show.
        Sound::currentPlayer = nullptr;
        EXPECT_FALSE(Goldrift::cutHole()) << "every slot in use";
        EXPECT_FALSE(Sound::currentPlayer) << "no sound";
        EXPECT_EQ(cellAt(7, 1), '#');
    });
}

TEST_F(Rules, AnInvulnerableHeroKeepsTheHoleOpenUntilHeLeavesIt) {
    inGame([&] {
        loadLevel(80, {"            ", " P          ", "############", "############"});
        Goldrift::hero->dirX = 1;
        ASSERT_TRUE(Goldrift::cutHole());
        Goldrift::invulnerable = true;
        place(Goldrift::hero, 2, 2, Runner::standing);
        const int lives = Goldrift::lives;
        // 200 steps run well past the hole's time; with him invulnerable inside, it stays open and
        // keeps its slot.
        steps(200);
        EXPECT_NE(cellAt(2, 2), '#');
        EXPECT_EQ(Goldrift::holes[0][0], cellOf(2, 2));
        EXPECT_EQ(Goldrift::lives, lives);
        place(Goldrift::hero, 5, 1, Runner::standing);
        // Once he has left, the next step closes it at once, its time being long spent.
        steps(1);
        EXPECT_EQ(cellAt(2, 2), '#');
        EXPECT_EQ(Goldrift::holes[0][0], -1);
    });
}

TEST_F(Rules, ABrickGrowingBackOnTheHeroCostsALife) {
    inGame([&] {
        loadLevel(80, {"            ", " P          ", "############", "############"});
        Goldrift::hero->dirX = 1;
        ASSERT_TRUE(Goldrift::cutHole());
        place(Goldrift::hero, 2, 2, Runner::standing);
        // 140 steps pass the 134 a hole lasts, so the brick grows back on him.
        steps(140);
        EXPECT_EQ(Goldrift::lives, Goldrift::startLives - 1);
        EXPECT_EQ(Goldrift::gameState, Goldrift::introState);
        EXPECT_EQ(Goldrift::hero->cell, cellOf(1, 1)) << "the level starts again";
    });
}

TEST_F(Rules, ATrappedEnemyClimbsOutOrIsBuriedAndComesBack) {
    inGame([&] {
        loadLevel(80, {"P          ", "           ", "##d###d####", "###########"});
        // A brick above the hole at column 6 walls its enemy in; the one at column 2 has open
        // space above.
        Goldrift::setCell(cellOf(6, 1), u'#');
        RunnerPtr free = new Runner(), walled = new Runner();
        Goldrift::enemies[0] = free;
        Goldrift::enemies[1] = walled;
        Goldrift::enemyCount = 2;
        place(free, 2, 2, Runner::trapped);
        place(walled, 6, 2, Runner::trapped);
        free->timer = walled->timer = Goldrift::trapTime;
        // At 60 a step, 66 steps give 3960, short of 4000, and the 67th reaches 4020.
        steps(66);
        EXPECT_EQ(free->state, Runner::trapped);
        steps(1);
        EXPECT_EQ(free->row, 1) << "out after 4000";
        EXPECT_EQ(walled->state, Runner::buried);
        EXPECT_EQ(Goldrift::score, 15);

        Goldrift::enemies[0] = walled;
        Goldrift::enemyCount = 1;
        // The walled enemy's hole is bricked up; the first cell above that is not a brick is row
        // 0.
        Goldrift::setCell(cellOf(6, 2), u'#');
        place(Goldrift::hero, 6, 0, Runner::standing);
        // With the hero on that cell, the burial runs out and starts over at buryTime rather than
        // letting the enemy appear.
        steps(251);
        EXPECT_EQ(walled->state, Runner::buried) << "the hero stands where it would come out";
        EXPECT_EQ(walled->timer, Goldrift::buryTime);
        place(Goldrift::hero, 0, 1, Runner::standing);
        // Once he stands aside the burial runs its full length again, ending between 249 and 251
        // steps.
        steps(249);
        EXPECT_EQ(walled->state, Runner::buried);
        steps(2);
        EXPECT_EQ(walled->state, Runner::appearing);
        EXPECT_EQ(walled->row, 0) << "at the first cell above that is not a brick";
    });
}
