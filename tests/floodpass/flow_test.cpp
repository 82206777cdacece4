// The game's states around play: the stored open level, the level choice, pausing, the end of
// a level and of the last one, the one high-score table, the fuel bar, a bridge blowing up
// with an explosion that has no pictures, and river data the game cannot fly.
#include <gtest/gtest.h>
#include "entityarray.h"
#include "game_fixture.h"
#include "game_run.h"
#include "gamelib.h"
#include "gamemenu.h"
#include "gametables.h"
#include "keystate.h"
#include "screens.h"
#include "shellmenu.h"
#include "text.h"

using dfc::lang::DintArray;
using dfc::lang::DintArray2d;
using dfc::lang::DStringPtr;

namespace {

// The stored option key for the open level is the game's id followed by "openlevel"; the setup
// lambdas save under it and the later load reads it back, so both reach the same value.
DStringPtr openLevelKey() { return GameTables::floodpassId + u"openlevel"; }

// True only while the current mode is a ShellMenu; a mode of any other type, or no mode at all,
// gives a null cast and so false.
bool onShell() { return dynamic_cast<ShellMenu*>(GameLib::currentMode.get()) != nullptr; }

// The river as read bounds the open level: one outside its ten levels is named, and the first
// is open.
TEST_F(FloodpassTest, AStoredOpenLevelOutsideTheLevelsIsNamedAndTheFirstIsOpen) {
    expectStoredRange(openLevelKey, 1, 10, 1, [] { return Floodpass::openLevel; });
}

TEST_F(FloodpassTest, StartOffersTheOpenLevelsHighestFirst) {
    // The second lambda stores open level 3, so the level page lists Level 3, Level 2, Level 1 and
    // then Exit, highest first, as items 0 to 3.
    inGame(
        [] {
            frames(10);
            menuKey(keys::fire);
            ASSERT_EQ(Floodpass::page, Floodpass::levelPage);
            const auto& items = Floodpass::menu->items;
            ASSERT_EQ(items->length, 4);
            EXPECT_EQ(narrow(items[0]), "Level 3");
            EXPECT_EQ(narrow(items[2]), "Level 1");
            EXPECT_EQ(narrow(items[3]), "Exit");
            // The selection starts on item 0, so one step down lands on "Level 2", which is level
            // index 1 (zero-based).
            menuKey(keys::down);
            menuKey(keys::fire);
            EXPECT_EQ(Floodpass::state, Floodpass::levelStartState);
            EXPECT_EQ(Floodpass::levelIndex, 1);
            EXPECT_EQ(Floodpass::lives, Floodpass::startLives);
            // Once play begins, the current level must be the very array stored at levels[1], not
            // a copy of it.
            ASSERT_TRUE(runUntil(Floodpass::playState, 100));
            EXPECT_EQ(Screens::currentLevel.get(), Screens::levels[1].get());
        },
        [] { GameMenu::saveOption(openLevelKey(), 3); });
}

TEST_F(FloodpassTest, ExitFromTheLevelChoiceGoesBackToTheMainPage) {
    inGame(
        [] {
            frames(10);
            menuKey(keys::fire);
            ASSERT_EQ(Floodpass::page, Floodpass::levelPage);
            // With open level 2 the items are Level 2, Level 1 and Exit; one step up from the
            // first item reaches the last one, Exit.
            menuKey(keys::up);
            menuKey(keys::fire);
            EXPECT_EQ(Floodpass::page, Floodpass::mainPage);
            EXPECT_EQ(Floodpass::state, Floodpass::menuState);
            EXPECT_EQ(narrow(Floodpass::menu->items[0]), "Start");
        },
        [] { GameMenu::saveOption(openLevelKey(), 2); });
}

// The pause key (-1) also speeds the plane up in the frame it pauses.
TEST_F(FloodpassTest, PauseKeysOpenThePausePageAndContinueResumes) {
    inGame([] {
        openRiver(4);
        // Speed is set to normal first, so the switch to fast caused by the pause key can be seen.
        Floodpass::speed = Floodpass::normal;
        press(-1);
        EXPECT_EQ(Floodpass::state, Floodpass::menuState);
        EXPECT_EQ(Floodpass::page, Floodpass::pausePage);
        EXPECT_EQ(narrow(Floodpass::menu->items[0]), "Continue");
        EXPECT_EQ(Floodpass::speed, Floodpass::fast);
        frames(8);
        menuKey(keys::fire);
        EXPECT_EQ(Floodpass::state, Floodpass::playState);
        // The right soft key is a second way into the pause page.
        press(keys::softRight);
        EXPECT_EQ(Floodpass::page, Floodpass::pausePage);
        frames(8);
        menuKey(keys::up);
        menuKey(keys::fire);
        EXPECT_EQ(Floodpass::state, Floodpass::menuState);
        EXPECT_EQ(Floodpass::page, Floodpass::mainPage);
    });
}

TEST_F(FloodpassTest, TheLastLevelDoneCompletesTheGameWithoutRaisingTheOpenLevelPastTheCount) {
    inGame([] {
        const int count = Screens::levelCount();
        // Here the open level already equals the level count and the last level (index count - 1)
        // is finished. The game completes, levelIndex wraps to 0 and openLevel stays at count.
        Floodpass::openLevel = count;
        Floodpass::levelIndex = count - 1;
        Floodpass::lives = 2;
        Floodpass::nextLevel();
        EXPECT_EQ(Floodpass::state, Floodpass::completeState);
        EXPECT_EQ(Floodpass::levelIndex, 0);
        EXPECT_EQ(Floodpass::openLevel, count);
        // Finishing level index 0 with open level 1 raises it to 2. That value is also stored, so
        // loading it with default 0 returns 2.
        Floodpass::levelIndex = 0;
        Floodpass::openLevel = 1;
        Floodpass::nextLevel();
        EXPECT_EQ(Floodpass::state, Floodpass::levelStartState);
        EXPECT_EQ(Floodpass::openLevel, 2);
        EXPECT_EQ(GameMenu::loadOption(openLevelKey(), 0), 2);
        Floodpass::state = Floodpass::menuState;
    });
}

// Game over checks, stores and shows the same table: the one the high-score page reads.
TEST_F(FloodpassTest, AHighScoreGoesIntoTheTableThePageShows) {
    inGame([] {
        Floodpass::score = 123456;
        Floodpass::setState(Floodpass::overState);
        // Moving the timer back 2000 lets a single frame act as if the game-over state had already
        // lasted that long.
        Floodpass::timer -= 2000;
        frames(1);
        ASSERT_EQ(Floodpass::menu->mode, GameMenu::namePage);
        typeName("ab");
        ASSERT_EQ(Floodpass::page, Floodpass::scoresPage);
        EXPECT_EQ(narrow(Floodpass::menu->items[0]), "ab");
        EXPECT_EQ(Floodpass::menu->values[0], 123456);
        // A fresh menu loading the table from storage sees the score too, so the score was saved
        // and not only held by the page on screen.
        GameMenuPtr other = new GameMenu();
        other->loadHighScores(Floodpass::scoreTable, GameTables::floodpassId);
        EXPECT_EQ(other->values[0], 123456);
        menuKey(keys::fire);
        EXPECT_EQ(Floodpass::page, Floodpass::mainPage);
        // From the main page, one step down and fire opens the scores page, which reads the same
        // table.
        menuKey(keys::down);
        menuKey(keys::fire);
        ASSERT_EQ(Floodpass::page, Floodpass::scoresPage);
        EXPECT_EQ(Floodpass::menu->values[0], 123456);
    });
}

TEST_F(FloodpassTest, TheFuelBarIsCutFromItsOwnHeightEveryFrame) {
    inGame([] {
        openRiver(4);
        const int height = Floodpass::fuelBarHeight;
        ASSERT_GT(height, 0);
        // The fuel values span low, mid and above-full amounts; the image height must stay at its
        // first measured value for each of them.
        for (int fuel : {1500, 700, 30, 2010}) {
            Floodpass::fuel = fuel;
            frames(1);
            EXPECT_EQ(Floodpass::fuelBarImage->height, height) << fuel;
        }
    });
}

TEST_F(FloodpassTest, ABridgeBlowsUpEvenWithAnExplosionWithoutPictures) {
    inGame([] {
        openRiver(4);
        // The arguments are kind 0, x 56, y 40 less than top, and screen 0, in the same order
        // addTemplate uses.
        EntityPtr bridge = new Entity(0, 56, Floodpass::top - 40, 0);
        onlyEntities({bridge});
        // First an explosion with no frames, then one with three empty images; in both cases three
        // frames must end the exploding state.
        for (int frameCount : {0, 3}) {
            bridge->explosion = Animation::AnimationFromCount(frameCount);
            for (int i = 0; i < frameCount; ++i) bridge->explosion->addFrame(new GameImage());
            bridge->state = Entity::exploding;
            frames(3);
            EXPECT_NE(bridge->state, Entity::exploding) << frameCount << " empty frames";
        }
    });
}

TEST_F(FloodpassTest, ALevelTooShortForTheScreenSendsTheGameBackToTheShell) {
    inGame([] {
        // A level of one screen is shorter than the visible rows, so starting it must fail with
        // the named diagnostic instead of playing.
        Screens::levels = new DintArray2d(1);
        Screens::levels[0] = new DintArray(1);
        Floodpass::levelIndex = 0;
        Floodpass::setState(Floodpass::levelStartState);
        Floodpass::timer -= 2000;
        frames(1);
        EXPECT_TRUE(onShell());
        EXPECT_NE(diagnostics().find("Floodpass: fdp/screens.bin, level 1: shorter than the screen"), std::string::npos)
            << diagnostics();
    });
}

// The land list is known once the game's texts are read; a tile past it is named when its level
// is built, with the first cell that holds one, and the level is not played.
TEST_F(FloodpassTest, ALevelWithTilesTheLandListLacksSendsTheGameBackToTheShell) {
    inGame([] {
        const int land = Screens::land->length;
        ASSERT_LT(land, 200);
        // Cell first + 30 is row 1, column 8 (30 = 22 + 8), reported one-based as row 2, column 9.
        // Its second layer equals the land count, one past the list.
        const int screen = Screens::levels[0][0], first = screen * Screens::cellsPerScreen;
        Screens::cells[first + 30] = 7 + 256 * land;
        // Its first layer of 200 is past the land list (land < 200 was asserted), so this cell is
        // the "1 more such tile" counted after the first one named.
        Screens::cells[first + 31] = 200 + 256 * Screens::noTile;
        Floodpass::levelIndex = 0;
        Floodpass::setState(Floodpass::levelStartState);
        Floodpass::timer -= 2000;
        frames(1);
        EXPECT_TRUE(onShell());
        const std::string line = "Floodpass: fdp/screens.bin, level 1, screen " + std::to_string(screen + 1) +
                                 ", row 2, column 9: tile " + std::to_string(land) + ", none of the " +
                                 std::to_string(land) + " the list \"land\" names; 1 more such tile";
        const std::string said = diagnostics();
        const size_t at = said.find(line);
        ASSERT_NE(at, std::string::npos) << said;
        // The message must end right there: the next character after it is a line break.
        EXPECT_EQ(said.find_first_of("\r\n", at), at + line.size()) << said;
    });
}

TEST_F(FloodpassTest, ARiverThatCannotBeReadSendsTheGameBackToTheShell) {
    inGame([] {
        // Unreadable river data must send the game back to the shell within one frame and leave
        // the menu static empty.
        Floodpass::brokenData = true;
        frames(1);
        EXPECT_TRUE(onShell());
        EXPECT_FALSE(Floodpass::menu) << "the game let go of its statics";
    });
}

}  // namespace
