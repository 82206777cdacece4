// The tank game as a player goes through it, by keys from the shell: a stage won, every
// life lost to the player's own shots at the base, a name entered into the high-score table,
// and the table and the opened stages found again after a restart. Every screen of the game
// is written to tanks-frames/ in the build folder, for both screens.
#include <gtest/gtest.h>
#include <string>
#include "game_run.h"
#include "d7zipinputstream.h"
#include "dsystem.h"
#include "gamelib.h"
#include "gamemain.h"
#include "gamemenu.h"
#include "gameregistry.h"
#include "gametables.h"
#include "keystate.h"
#include "screencanvas.h"
#include "sound.h"
#include "started_app.h"
#include "started_game.h"
#include "text.h"

namespace {

using namespace keys;

// Picks the capture suffix from the screen height, so the two fixtures write separate frames: a
// height of 320 or more gives "pocketpc", anything less gives "smartphone".
std::string profile() { return ScreenCanvas::screenHeight >= 320 ? "pocketpc" : "smartphone"; }

// Each frame is named after its screen and the profile, so "menu" becomes "menu-smartphone" or
// "menu-pocketpc" in tanks-frames.
void capture(const std::string& name) { captureScreen("tanks-frames", name + "-" + profile()); }

// Dereferences GameMain::current without a check, so call it only while a game is running.
GameTanksPtr battle() { return GameMain::current->tanks; }

// Steps one frame at a time for at most limit frames. It stops early once the state is reached or
// GameMain::current becomes null. It returns true only if the game still exists and is in the
// wanted state.
bool runUntil(int state, int limit = 400) {
    for (int i = 0; i < limit && GameMain::current && GameMain::screenState != state; ++i) StartedAppTest::frames(1);
    return GameMain::current && GameMain::screenState == state;
}

// From the shell to the game's main menu.
void enterGame() {
    // Asserts here return only from enterGame, so each caller goes on only when the main menu was
    // actually reached.
    openGameFromShell(GameRegistry::tanks);
    ASSERT_TRUE(GameMain::current);
    ASSERT_EQ(GameMain::screenState, GameMain::mainMenu);
    StartedAppTest::frames(10);
}

// The test's hook: every enemy of the stage destroyed, as a grenade would.
void destroyEveryEnemy() {
    // Every one of the enemyCount enemies is marked born before the grenade is applied. The test
    // then expects this one call to yield 20 kills and a score of 200.
    for (int i = 0; i < GameTanks::enemyCount; ++i) battle()->enemies[i]->hasBeenBorn = true;
    battle()->applyBonus(GameTanks::grenadeBonus);
}

// The player turns to the base beside its start and fires at it until no life is left.
void shootTheBaseUntilGameOver() {
    // Keeps the "lost" capture to the first frame on which the battle reports levelOver.
    bool lostShown = false;
    // The name page is shown while screenState is mainMenu, so reaching it ends the loop. The
    // 40000-frame bound stops a game that never ends from hanging the test.
    for (int frame = 0; frame < 40000 && GameMain::screenState != GameMain::mainMenu; ++frame) {
        // A lost stage with lives left comes back through results; fire carries on into the
        // replay, and continue skips the frame step below.
        if (GameMain::screenState == GameMain::results) {
            ASSERT_FALSE(battle()->levelWon);
            menuKey(fire);
            continue;
        }
        // One extra frame is run so the lost screen is painted before it is captured.
        if (GameMain::screenState == GameMain::battle && battle()->levelOver && !lostShown) {
            lostShown = true;
            StartedAppTest::frames(1);
            capture("lost");
        }
        // Right is pressed until the tank faces right; after that, fire goes in on every sixth
        // frame only.
        if (GameMain::screenState == GameMain::battle && !battle()->levelOver) {
            if (battle()->player->direction != GTNK::RIGHT) StartedAppTest::press(right);
            else if (frame % 6 == 0) StartedAppTest::press(fire);
        }
        // Advances the game once per iteration, whichever branch pressed a key.
        StartedAppTest::frames(1);
    }
}

// Smartphone-sized fixture; the profile helper names its frames "smartphone" or "pocketpc" by
// screen height.
class TanksWholeGame : public StartedAppTest {};

// The test uses two program runs, and finalScore is captured by reference so the second run can
// check what the first stored.
TEST_F(TanksWholeGame, FromTheShellThroughAWonStageAndALostGameToTheHighScoresAndBack) {
    int finalScore = 0;
    inProgram([&] {
        enterGame();
        EXPECT_EQ(GameMain::current->openLevel, 1);
        capture("menu");
        // With only stage 1 open, start skips the stage list.
        menuKey(fire);
        ASSERT_EQ(GameMain::screenState, GameMain::intro) << "with one stage open, start goes straight to it";
        EXPECT_EQ(battle()->levelCounter, 1);
        EXPECT_TRUE(battle()->levelLoaded);
        EXPECT_TRUE(battle()->images[0]) << "the field picture is there before the first paint";
        capture("intro");
        // The intro must hand over to battle within 80 frames, and 120 frames of play pass before
        // the capture.
        ASSERT_TRUE(runUntil(GameMain::battle, 80));
        frames(120);
        capture("battle");

        destroyEveryEnemy();
        // A single frame is enough for the bonus to mark the stage won.
        frames(1);
        EXPECT_TRUE(battle()->levelWon);
        ASSERT_TRUE(runUntil(GameMain::results, 260));
        EXPECT_EQ(battle()->kills(0), 20);
        EXPECT_EQ(battle()->score, 200);
        capture("results");
        // Fire on a won stage's results opens the next stage's intro and raises openLevel. The
        // value is also stored, and read back here with 1 as the default.
        menuKey(fire);
        ASSERT_EQ(GameMain::screenState, GameMain::intro);
        EXPECT_EQ(battle()->levelCounter, 2);
        EXPECT_EQ(GameMain::current->openLevel, 2);
        EXPECT_EQ(GameMenu::loadOption(GameTables::tanksId + u"openlevel", 1), 2) << "the opened stage is stored";

        ASSERT_TRUE(runUntil(GameMain::battle, 80));
        // Holding softLeft for two frames opens the pause menu, whose first entry is Continue.
        holdKey(softLeft, 2);
        ASSERT_EQ(GameMain::screenState, GameMain::pauseMenu);
        EXPECT_EQ(narrow(GameMain::itemMenu->items[0]), "Continue");
        capture("pause");
        menuKey(fire);
        ASSERT_EQ(GameMain::screenState, GameMain::battle);

        shootTheBaseUntilGameOver();
        // The loop ended on game over, so the player has no armour left. The score is read before
        // the name page can change anything.
        EXPECT_EQ(battle()->player->armour, 0);
        finalScore = battle()->score;
        ASSERT_EQ(GameMain::itemMenu->mode, GameMenu::namePage) << "a score of " << finalScore;
        capture("name");
        // Typing "tk" on the name page leads to the high scores, with the new entry at the top.
        typeName("tk");
        ASSERT_EQ(GameMain::screenState, GameMain::highScores);
        EXPECT_EQ(narrow(GameMain::scoreMenu->items[0]), "tk");
        EXPECT_EQ(GameMain::scoreMenu->values[0], finalScore);
        capture("scores");

        // Leaving the scores shows the main menu as a list again. One step up selects the exit
        // item, and choosing it must clear GameMain::current and itemMenu.
        menuKey(fire);
        ASSERT_EQ(GameMain::screenState, GameMain::mainMenu);
        EXPECT_EQ(GameMain::itemMenu->mode, GameMenu::listPage);
        menuKey(up);
        EXPECT_EQ(GameMain::itemMenu->selected, GameMain::exitItem);
        menuKey(fire);
        EXPECT_FALSE(GameMain::current) << "the game let go of its statics";
        EXPECT_FALSE(GameMain::itemMenu);
    });

    // A fresh run of the program: the stored score and the stored open stage must come back.
    inProgram([&] {
        enterGame();
        // One step down from the main menu's first item opens the high scores.
        menuKey(down);
        menuKey(fire);
        ASSERT_EQ(GameMain::screenState, GameMain::highScores);
        EXPECT_EQ(narrow(GameMain::scoreMenu->items[0]), "tk");
        EXPECT_EQ(GameMain::scoreMenu->values[0], finalScore);
        menuKey(fire);
        ASSERT_EQ(GameMain::screenState, GameMain::mainMenu);
        // Two steps down open help, and softLeft leaves it.
        menuKey(down);
        menuKey(down);
        menuKey(fire);
        ASSERT_EQ(GameMain::screenState, GameMain::help);
        capture("help");
        menuKey(softLeft);
        ASSERT_EQ(GameMain::screenState, GameMain::mainMenu);

        // Up then down ends on the start item.
        menuKey(up);
        menuKey(down);
        EXPECT_EQ(GameMain::itemMenu->selected, GameMain::startItem);
        // With stage 2 open, start shows the stage list: highest stage first, then lower ones,
        // then Exit, so 3 entries.
        menuKey(fire);
        ASSERT_EQ(GameMain::screenState, GameMain::stageList);
        ASSERT_EQ(GameMain::itemMenu->items->length, 3);
        EXPECT_EQ(narrow(GameMain::itemMenu->items[0]), "Level 2");
        EXPECT_EQ(narrow(GameMain::itemMenu->items[1]), "Level 1");
        EXPECT_EQ(narrow(GameMain::itemMenu->items[2]), "Exit");
        capture("stages");

        // Its exit goes back to the main menu, and plays nothing.
        menuKey(up);
        // Choosing Exit loads no stage, and the game object stays alive.
        menuKey(fire);
        ASSERT_EQ(GameMain::screenState, GameMain::mainMenu);
        EXPECT_FALSE(battle()->levelLoaded);
        EXPECT_TRUE(GameMain::current);

        // Fire on start, then fire on the top entry, enters stage 2.
        menuKey(fire);
        menuKey(fire);
        ASSERT_EQ(GameMain::screenState, GameMain::intro);
        EXPECT_EQ(battle()->levelCounter, 2) << "the top entry is the highest stage";
    });
}

// Closing the archive makes the stage unreadable, so start falls back to the main menu with
// nothing loaded. Reopening it with the archive.name and archive.password properties lets start
// work again.
TEST_F(TanksWholeGame, AStageThatCannotBeLoadedLeadsBackToTheMainMenu) {
    inProgram([] {
        enterGame();
        dfc::io::D7zipInputStream::closeArchive();
        menuKey(fire);
        EXPECT_EQ(GameMain::screenState, GameMain::mainMenu);
        EXPECT_FALSE(battle()->levelLoaded);
        frames(4);
        dfc::io::D7zipInputStream::openArchive(dfc::lang::DSystem::getProperty(u"archive.name"),
                                               dfc::lang::DSystem::getProperty(u"archive.password"));
        menuKey(fire);
        EXPECT_EQ(GameMain::screenState, GameMain::intro) << "with the file back, the stage starts";
    });
}

// The intro's end clears the keys; Right, held from the main menu through Start and the
// intro, turns the player's tank in battle all the same.
TEST_F(TanksWholeGame, AKeyHeldThroughTheStageIntroActsInBattle) {
    inProgram([] {
        enterGame();
        // The key is pressed on the canvas and never released, so it stays held through the menu,
        // the start key and the intro.
        GameLib::screenCanvas->keyPressed(right);
        frames(2);
        menuKey(fire);
        ASSERT_EQ(GameMain::screenState, GameMain::intro);
        ASSERT_TRUE(runUntil(GameMain::battle));
        // On arrival in battle the held key has been cleared and has not yet acted; four frames
        // later it has turned the tank.
        ASSERT_NE(battle()->player->direction, GTNK::RIGHT);
        frames(4);
        EXPECT_EQ(battle()->player->direction, GTNK::RIGHT);
        // The key is released before the run ends.
        GameLib::screenCanvas->keyReleased(right);
        frames(2);
    });
}

// The screen-height check in profile gives "pocketpc" for this fixture's captures.
class TanksOnThePocketPc : public PocketPcAppTest {};

TEST_F(TanksOnThePocketPc, EveryScreenWithTheStylusAndADamagedStoredStage) {
    inProgram([] {
        // A damaged record must not make a stage list of nothing.
        GameMenu::saveOption(GameTables::tanksId + u"openlevel", -3);
        // The stored -3 is out of range, so only stage 1 is open.
        enterGame();
        EXPECT_EQ(GameMain::current->openLevel, 1);
        capture("menu");

        // The sound level goes 2, 3, then round to 0.
        for (int i = 0; i < 3; ++i) menuKey(down);
        // Two presses on the sound item take the level to 0. The item's label is rebuilt to match
        // soundOptionLabel(0).
        menuKey(fire);
        menuKey(fire);
        EXPECT_EQ(Sound::getSoundLevel(), 0);
        EXPECT_EQ(narrow(GameMain::itemMenu->items[GameMain::soundItem]),
                  narrow(GameMenu::soundOptionLabel(0)));
        // Help sits just above the sound item.
        menuKey(up);
        menuKey(fire);
        ASSERT_EQ(GameMain::screenState, GameMain::help);
        frames(4);
        capture("help");
        menuKey(softLeft);
        ASSERT_EQ(GameMain::screenState, GameMain::mainMenu);
        // Coming back from help selects the start item.
        EXPECT_EQ(GameMain::itemMenu->selected, GameMain::startItem);
        menuKey(down);
        menuKey(fire);
        ASSERT_EQ(GameMain::screenState, GameMain::highScores);
        capture("scores");
        // The first fire leaves the scores and the second starts stage 1 directly, since only one
        // stage is open.
        menuKey(fire);
        menuKey(fire);

        ASSERT_EQ(GameMain::screenState, GameMain::intro);
        capture("intro");
        ASSERT_TRUE(runUntil(GameMain::battle, 80));
        frames(160);
        capture("battle");

        // The pause button at the panel's left end.
        tap(8, ScreenCanvas::screenHeight - 16);
        // Two frames let the tap take effect.
        frames(2);
        ASSERT_EQ(GameMain::screenState, GameMain::pauseMenu);
        capture("pause");
        menuKey(fire);
        ASSERT_EQ(GameMain::screenState, GameMain::battle);

        // The stylus held above the tank drives it up.
        const GTNKPtr player = battle()->player;
        const int startY = player->y;
        // The stylus is held near the top centre for 40 frames. The tank must face UP and its y
        // must fall, since a smaller y is higher on the screen.
        KeyState::stylusPressed(ScreenCanvas::screenWidth / 2, 10);
        frames(40);
        KeyState::stylusReleased(ScreenCanvas::screenWidth / 2, 10);
        EXPECT_EQ(player->direction, GTNK::UP);
        EXPECT_LT(player->y, startY);

        // Ending the stage as lost keeps lives, so results lead back into stage 1.
        battle()->endLevel(false);
        frames(4);
        capture("lost");
        ASSERT_TRUE(runUntil(GameMain::results, 260));
        capture("results");
        menuKey(fire);
        EXPECT_EQ(GameMain::screenState, GameMain::intro) << "a lost stage with lives left is played again";
        EXPECT_EQ(battle()->levelCounter, 1);

        // Out of the battle through the pause menu, to a stage list of three.
        ASSERT_TRUE(runUntil(GameMain::battle, 80));
        // On this screen softRight also opens the pause menu. Up from Continue selects the exit
        // item, labelled "Main menu".
        holdKey(softRight, 2);
        ASSERT_EQ(GameMain::screenState, GameMain::pauseMenu);
        menuKey(up);
        EXPECT_EQ(narrow(GameMain::itemMenu->items[GameMain::exitItem]), "Main menu");
        menuKey(fire);
        ASSERT_EQ(GameMain::screenState, GameMain::mainMenu);
        EXPECT_EQ(narrow(GameMain::itemMenu->items[0]), "Start");
        // openLevel is set directly, without storing it. The stage list then holds three stages
        // plus Exit, 4 entries.
        GameMain::current->openLevel = 3;
        menuKey(fire);
        ASSERT_EQ(GameMain::screenState, GameMain::stageList);
        EXPECT_EQ(GameMain::itemMenu->items->length, 4);
        capture("stages");
    });
}

}  // namespace

// The fixture is parameterised on GameMain; it drives the stored-range check below.
class TanksStored : public StartedGameTest<GameMain> {};

TEST_F(TanksStored, AStoredOpenStageOutsideTheStagesIsNamedAndTheFirstIsOpen) {
    // The check passes the stored key, the lowest and highest stage, the fallback of 1 and a
    // reader of the game's openLevel.
    expectStoredRange([] { return GameTables::tanksId + u"openlevel"; }, GameMain::lowestStage, GameMain::highestStage,
                      1, [] { return int(GameMain::current->openLevel); });
}
