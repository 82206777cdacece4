// The game's flow around play: loading, scoring and the extra ship, hits and rams, the ship
// lost and coming back, the pause, the level code, the end of the game and its high-score
// road, the menu options, and what stop lets go of.
#include <gtest/gtest.h>
#include "gamelib.h"
#include "gamemenu.h"
#include "helplayout.h"
#include "keystate.h"
#include "loadingbar.h"
#include "platform.h"
#include "screencanvas.h"
#include "sound.h"
#include "swarmline_fixture.h"
#include "text.h"

using dfc::lang::DStringPtr;

namespace {

// Codes handed to press for the select, up, down and left-soft keys.
constexpr int keySelect = 10002, keyUp = 38, keyDown = 40, keyLeftSoft = 10000;

// The shot where it will meet the alien in this frame's hit test.
void shootAt(const AlienShipPtr& alien) {
    // An alien in formation is aimed at by its home column shifted by swayOffset; any other alien
    // by its own x.
    const bool home = alien->state == AlienShip::IN_FORMATION;
    Swarmline::playerShot[0] = home ? alien->homeX + Swarmline::swayOffset : alien->x;
    // The shot starts one frame's shot travel below the alien, less 2, so this frame's move
    // carries it onto the alien.
    Swarmline::playerShot[1] = alien->y + Swarmline::PLAYER_SHOT_SPEED - 2;
}

// An attacking alien parked on the player's ship, where it rams it this frame.
AlienShipPtr parkOnShip(int index) {
    // Places the alien 5 below the ship's position in the attacking state.
    return SwarmlineTest::placeAlien(index, Swarmline::shipX, Swarmline::shipY + 5, AlienShip::ATTACKING);
}

TEST_F(SwarmlineTest, LoadingEndsWithTheFullBarOverTheSplashAndTheMenuUp) {
    inGame([](Swarmline&) {
        EXPECT_EQ(LoadingBar::percent, 100);
        // The bar's last pixels are red on the screen: nothing painted over the splash.
        const platform::Picture& screen = platform::screen();
        const int barY = screen.height - screen.height / 8;
        // The bar's top lies at seven eighths of the screen height; on a screen 320 high that is
        // row 280, so the pixel checked is on row 284, 50 right of centre.
        EXPECT_EQ(screen.pixels[size_t((barY + 4) * screen.width + screen.width / 2 + 50)], 0xF800);
        EXPECT_EQ(Swarmline::gameState, Swarmline::STATE_MENU);
        EXPECT_EQ(Swarmline::menu->mode, GameMenu::listPage);
        EXPECT_EQ(narrow(Swarmline::menu->items[0]), "Start");
        EXPECT_EQ(narrow(Swarmline::menu->items[3]), "Sound: normal");
        frames(1);
        // One more frame in the menu must also print nothing.
        EXPECT_EQ(diagnostics(), "");
    });
}

TEST_F(SwarmlineTest, ShotScoresTheRowsPointsAndFreesTheShot) {
    inGame([](Swarmline&) {
        playLevel(1);
        holdDives();
        // Points by row index: row 0 gives 150 and rows 3 and 4 give 60 each.
        const int points[] = {150, 100, 80, 60, 60};
        for (int row = 0; row < Swarmline::ROWS; ++row) {
            // Column 1 of each row, so every shot meets a different alien.
            const AlienShipPtr alien = Swarmline::formation[row][1];
            const int before = Swarmline::score, alive = Swarmline::aliveCount;
            shootAt(alien);
            frames(1);
            EXPECT_EQ(Swarmline::score - before, points[row]) << "row " << row;
            EXPECT_EQ(alien->state, AlienShip::EXPLODING);
            EXPECT_EQ(Swarmline::playerShot[0], Swarmline::FREE);
            // The hit frees the shot and starts the fire delay over.
            EXPECT_EQ(Swarmline::fireTimer, Swarmline::FIRE_DELAY);
            EXPECT_EQ(Swarmline::aliveCount, alive - 1);
            // Each row has lost one alien, so its entry in table B must sit one below its entry in
            // table A.
            EXPECT_EQ(GameTables::swarmlineTableB[row], GameTables::swarmlineTableA[row] - 1);
        }
        // After twenty frames the first alien is GONE rather than exploding again, which shows its
        // explosion did not loop.
        frames(20);
        EXPECT_EQ(Swarmline::formation[0][1]->state, AlienShip::GONE) << "the explosion played once";
    });
}

TEST_F(SwarmlineTest, ExtraShipOnceWhenTheScoreFirstReaches5000ByAShotOrARam) {
    // A shot at row 0 adds 150 and a ram by alien 17 adds 60. 4850+150 reaches 5000 and gains a
    // ship, 4849+150 = 4999 falls short, and 5000 has already passed the mark. With a ram, 4950+60
    // crosses 5000, so the ship won cancels the one lost. 4900+60 and 6000+60 only lose the ship.
    struct Case {
        int score;
        bool ram;
        int livesChange;
    };
    // A ram costs the ship it wins.
    const Case cases[] = {{4900, false, 1}, {4850, false, 1}, {4849, false, 0}, {5000, false, 0},
                          {4950, true, 0},  {4900, true, -1}, {6000, true, -1}};
    inGame([&](Swarmline&) {
        for (const Case& c : cases) {
            // Each case restarts level 1 before setting score and lives, so no case inherits the
            // last one's aliens or shot.
            playLevel(1);
            holdDives();
            Swarmline::score = c.score;
            // Lives start at 2, so both a gain and a loss show in the count.
            Swarmline::lives = 2;
            if (c.ram) {
                parkOnShip(17);
            } else {
                shootAt(Swarmline::formation[0][0]);
            }
            frames(1);
            // Alien 17 sits in a row worth 60, as the ram tests below also expect.
            const int points = c.ram ? 60 : 150;
            EXPECT_EQ(Swarmline::score, c.score + points) << c.score << (c.ram ? " ram" : " shot");
            EXPECT_EQ(Swarmline::lives, 2 + c.livesChange) << c.score << (c.ram ? " ram" : " shot");
        }
    });
}

TEST_F(SwarmlineTest, AlienShotWhileRammingCountsOnce) {
    inGame([](Swarmline&) {
        playLevel(1);
        holdDives();
        Swarmline::lives = 2;
        // Alien 17 is both parked on the ship and shot in the same frame.
        const AlienShipPtr alien = parkOnShip(17);
        shootAt(alien);
        frames(1);
        // It scores once, and only one alien leaves the live count.
        EXPECT_EQ(Swarmline::score, 60);
        EXPECT_EQ(Swarmline::aliveCount, 22);
        EXPECT_EQ(GameTables::swarmlineTableB[4], 5);
        EXPECT_FALSE(Swarmline::shipDead) << "the alien the shot destroyed does not ram";
        EXPECT_EQ(Swarmline::lives, 2);
    });
}

TEST_F(SwarmlineTest, ShipLostOnceInAFrame) {
    inGame([](Swarmline&) {
        // An alien shot, then two rams, all in the same frame.
        playLevel(1);
        holdDives();
        Swarmline::lives = 2;
        // An alien shot 2 above the ship arrives in the same frame as both rammers.
        Swarmline::alienShots[0][0] = Swarmline::shipX;
        Swarmline::alienShots[0][1] = Swarmline::shipY - 2;
        const AlienShipPtr first = parkOnShip(17), second = parkOnShip(18);
        frames(1);
        EXPECT_TRUE(Swarmline::shipDead);
        EXPECT_EQ(Swarmline::lives, 1);
        // The alien shot takes the ship first, so the rammer after it stays attacking and nothing
        // is destroyed.
        EXPECT_EQ(first->state, AlienShip::ATTACKING) << "no ram while the ship is lost";
        EXPECT_EQ(Swarmline::aliveCount, 23);

        // With no alien shot, the first rammer takes the ship and explodes for 60. The second
        // finds the ship already lost and keeps attacking.
        playLevel(1);
        holdDives();
        Swarmline::lives = 2;
        const AlienShipPtr a = parkOnShip(17), b = parkOnShip(18);
        frames(1);
        EXPECT_EQ(Swarmline::lives, 1);
        EXPECT_EQ(a->state, AlienShip::EXPLODING);
        EXPECT_EQ(b->state, AlienShip::ATTACKING);
        EXPECT_EQ(Swarmline::aliveCount, 22);
        EXPECT_EQ(Swarmline::score, 60);
    });
}

TEST_F(SwarmlineTest, ShipComesBackAfterItsExplosionAndTheAliensGoHome) {
    inGame([](Swarmline&) {
        playLevel(1);
        holdDives();
        Swarmline::lives = 2;
        const AlienShipPtr rammer = parkOnShip(17);
        // A diver away from the ship and an alien already exploding, to see what each becomes when
        // the ship returns.
        const AlienShipPtr diver = placeAlien(20, 60, 120, AlienShip::ATTACKING);
        const AlienShipPtr hit = placeAlien(21, 140, 60, AlienShip::EXPLODING);
        frames(1);
        ASSERT_TRUE(Swarmline::shipDead);
        // A shot fired while the ship explodes waits there.
        Swarmline::fireTimer = 0;
        KeyState::fire = true;
        frames(1);
        KeyState::fire = false;
        const int shotY = Swarmline::playerShot[1];
        EXPECT_NE(Swarmline::playerShot[0], Swarmline::FREE);
        int count = 0;
        while (Swarmline::shipDead && count++ < 200) frames(1);
        EXPECT_FALSE(Swarmline::shipDead);
        // The shot fired during the explosion is free once the ship is back, and its y never rose
        // more than 1 while waiting.
        EXPECT_EQ(Swarmline::playerShot[0], Swarmline::FREE);
        EXPECT_GE(Swarmline::playerShot[1], shotY - 1) << "the shot stood still";
        EXPECT_EQ(rammer->state, AlienShip::GONE);
        EXPECT_EQ(hit->state, AlienShip::GONE);
        // The diver is back at its home in formation, while the rammer and the exploding alien are
        // gone.
        EXPECT_EQ(diver->state, AlienShip::IN_FORMATION);
        EXPECT_EQ(diver->y, diver->homeY);
        EXPECT_EQ(Swarmline::gameState, Swarmline::STATE_PLAY);
    });
}

TEST_F(SwarmlineTest, RammingTheLastAlienWithTheLastShipClearsTheLevel) {
    inGame([](Swarmline&) {
        playLevel(3);
        // Only alien 17 remains and no ships are left, so the ram takes the last alien and the
        // last ship together.
        keepOnly({17});
        Swarmline::lives = 0;
        parkOnShip(17);
        frames(1);
        // The level counts as cleared, not as the game lost.
        EXPECT_EQ(Swarmline::gameState, Swarmline::STATE_LEVEL_CLEARED);
        ASSERT_TRUE(runUntil(Swarmline::STATE_LEVEL_INTRO, 40));
        EXPECT_EQ(Swarmline::level, 4);
        // The next level starts with the 0 ships left over.
        EXPECT_EQ(Swarmline::lives, 0);
        ASSERT_TRUE(runUntil(Swarmline::STATE_PLAY, 100));
    });
}

TEST_F(SwarmlineTest, PauseEndsTheFrameSoNothingOverridesIt) {
    inGame([](Swarmline&) {
        playLevel(2);
        keepOnly({5});
        // The shot would hit the last alien in the same frame as the pause key; the pause must
        // stop the frame before that hit clears the level.
        shootAt(Swarmline::aliens[5]);
        KeyState::leftSoft = true;
        frames(1);
        KeyState::leftSoft = false;
        EXPECT_EQ(Swarmline::gameState, Swarmline::STATE_MENU);
        EXPECT_EQ(Swarmline::menuMode, Swarmline::pauseMenu);
        EXPECT_EQ(narrow(Swarmline::menu->items[0]), "Continue");
        EXPECT_EQ(narrow(Swarmline::menu->items[5]), "Main menu");
        EXPECT_EQ(Swarmline::aliveCount, 1);
        // The pending shot is cleared so the alien outlives the pause, and the shot after Continue
        // clears the level.
        Swarmline::playerShot[0] = Swarmline::FREE;
        frames(10);
        press(keySelect);
        EXPECT_EQ(Swarmline::gameState, Swarmline::STATE_PLAY);
        shootAt(Swarmline::aliens[5]);
        frames(1);
        EXPECT_EQ(Swarmline::gameState, Swarmline::STATE_LEVEL_CLEARED);
    });
}

TEST_F(SwarmlineTest, PauseMenusMainMenuItemEndsTheGame) {
    inGame([](Swarmline&) {
        playLevel(4);
        press(keyLeftSoft);
        ASSERT_EQ(Swarmline::menuMode, Swarmline::pauseMenu);
        frames(8);
        // Up once from the first item reaches Main menu, the pause menu's last item at index 5.
        press(keyUp);
        frames(8);
        press(keySelect);
        EXPECT_EQ(Swarmline::gameState, Swarmline::STATE_MENU);
        EXPECT_EQ(Swarmline::menuMode, Swarmline::mainMenu);
        EXPECT_EQ(narrow(Swarmline::menu->items[0]), "Start");
        EXPECT_EQ(narrow(Swarmline::menu->items[5]), "Exit");
        // theGame stays set: the game shows its own main menu rather than handing back to the
        // shell.
        EXPECT_TRUE(Swarmline::theGame) << "still in the game";
    });
}

TEST_F(SwarmlineTest, StylusSteersTheShipFiresOnADoubleTapAndPausesOnTheIcon) {
    inGame([](Swarmline&) {
        playLevel(1);
        holdDives();
        frames(20);  // no double tap with the game's start
        const int startX = Swarmline::shipX;
        // Held 40 right of the ship: each of the 5 frames moves the ship one PLAYER_SPEED step
        // toward the stylus.
        GameLib::screenCanvas->pointerPressed(startX + 40, 150);
        frames(5);
        EXPECT_EQ(Swarmline::shipX, startX + 5 * Swarmline::PLAYER_SPEED) << "held to the right";
        // Dragged to 20 left of the ship, one frame moves it one step back.
        GameLib::screenCanvas->pointerDragged(Swarmline::shipX - 20, 150);
        frames(1);
        EXPECT_EQ(Swarmline::shipX, startX + 4 * Swarmline::PLAYER_SPEED) << "dragged to the left";
        GameLib::screenCanvas->pointerReleased(Swarmline::shipX, 150);
        // Once the stylus is released the ship holds still.
        const int x = Swarmline::shipX;
        frames(2);
        EXPECT_EQ(Swarmline::shipX, x);

        Swarmline::fireTimer = 0;
        // Two taps at the ship one frame apart make a double tap, and the fire timer was cleared
        // so it can fire.
        tap(x, 150);
        frames(1);
        tap(x, 150);
        frames(1);
        EXPECT_NE(Swarmline::playerShot[0], Swarmline::FREE) << "a double tap fires";
        EXPECT_EQ(Swarmline::shipX, x) << "the tap at the ship does not move it";

        frames(20);
        ASSERT_TRUE(GameMenu::pauseImage);
        // A tap at the top-left corner lands on the pause icon.
        tap(2, 2);
        EXPECT_EQ(Swarmline::gameState, Swarmline::STATE_MENU);
        EXPECT_EQ(Swarmline::menuMode, Swarmline::pauseMenu);
    });
}

TEST_F(SwarmlineTest, LevelCodeStartsTheLevelAndCode00PlaysWithoutABackground) {
    inGame([](Swarmline&) {
        playLevel(1);
        // A level code arrives as enteredNumber with numberEntered set. One frame reads it, clears
        // the flag and starts that level's intro.
        KeyState::enteredNumber = 7;
        KeyState::numberEntered = true;
        frames(1);
        EXPECT_FALSE(KeyState::numberEntered);
        EXPECT_EQ(Swarmline::level, 7);
        EXPECT_EQ(Swarmline::gameState, Swarmline::STATE_LEVEL_INTRO);

        // Put back into play so the second code, 0, is read the same way.
        Swarmline::gameState = Swarmline::STATE_PLAY;
        KeyState::enteredNumber = 0;
        KeyState::numberEntered = true;
        frames(1);
        EXPECT_EQ(Swarmline::level, 0);
        // Level 0 loads no background, and the scroll stays at 0 through 100 frames of play.
        EXPECT_FALSE(Swarmline::background);
        EXPECT_EQ(diagnostics(), "") << "level 0 has no picture to miss";
        ASSERT_TRUE(runUntil(Swarmline::STATE_PLAY));
        frames(100);
        EXPECT_EQ(Swarmline::backgroundScroll, 0);
    });
}

// Typed as a player types it: a level past the last ends the game on the score page, with no
// level built on the way and nothing named.
TEST_F(SwarmlineTest, ALevelCodePastTheLastLevelEndsTheGameWithoutALine) {
    inGame([] {
        playLevel(1);
        Swarmline::score = 4000;
        // Each character is pressed as its own key code, with one press and release per character.
        for (char key : std::string("48255")) press(key);
        EXPECT_EQ(Swarmline::level, 55);
        EXPECT_EQ(Swarmline::gameState, Swarmline::STATE_MENU);
        // The game ends on the name page, reached with the score of 4000.
        EXPECT_EQ(Swarmline::menu->mode, GameMenu::namePage);
        EXPECT_EQ(diagnostics(), "");
    });
}

TEST_F(SwarmlineTest, LastShipLostLeadsThroughGameOverToTheNameEntryAndTheStoredTable) {
    inGame([](Swarmline&) {
        playLevel(19);
        holdDives();
        Swarmline::score = 1230;
        Swarmline::lives = 0;
        // The ram costs the last ship: first the ship is lost, then game over within 40 frames,
        // then the name page within 100.
        parkOnShip(17);
        frames(1);
        EXPECT_EQ(Swarmline::gameState, Swarmline::STATE_SHIP_LOST);
        ASSERT_TRUE(runUntil(Swarmline::STATE_GAME_OVER, 40));
        ASSERT_TRUE(runUntil(Swarmline::STATE_MENU, 100));
        ASSERT_EQ(Swarmline::menu->mode, GameMenu::namePage);
        // The name is handed over the way the name entry leaves it: lastEnteredName with
        // nameEntered set.
        GameMenu::lastEnteredName = DStringPtr(u"ace");
        GameMenu::nameEntered = true;
        frames(1);
        EXPECT_EQ(Swarmline::menu->mode, GameMenu::scorePage);
        EXPECT_EQ(Swarmline::menuMode, Swarmline::scoresMenu);
        // Leaving the score page returns to the main menu.
        EXPECT_EQ(Swarmline::previousMenuMode, Swarmline::mainMenu);
        // Reloading the stored table shows the entry that was saved, not only what the menu
        // displayed.
        Swarmline::menu->loadHighScores(GameTables::swarmlineId, 1);
        EXPECT_EQ(narrow(Swarmline::menu->items[0]), "ace");
        EXPECT_EQ(Swarmline::menu->values[0], 1230 + 60) << "the rammer scored";
    });
}

TEST_F(SwarmlineTest, PastTheLastLevelTheBestScoreIsNamedAndSaved) {
    inGame([](Swarmline& game) {
        playLevel(20);
        Swarmline::score = 98760;
        // Level 21 lies past the last, so startLevel ends the game instead of building a level.
        Swarmline::level = 21;
        game.startLevel();
        EXPECT_EQ(Swarmline::gameState, Swarmline::STATE_MENU);
        ASSERT_EQ(Swarmline::menu->mode, GameMenu::namePage);
        GameMenu::lastEnteredName = DStringPtr(u"top");
        GameMenu::nameEntered = true;
        frames(1);
        Swarmline::menu->loadHighScores(GameTables::swarmlineId, 1);
        EXPECT_EQ(narrow(Swarmline::menu->items[0]), "top");
        EXPECT_EQ(Swarmline::menu->values[0], 98760);

        // A score the table does not take goes back to the main menu.
        Swarmline::score = 0;
        Swarmline::level = 21;
        game.startLevel();
        // A score of 0 skips the name page and shows the main menu's list.
        EXPECT_EQ(Swarmline::menu->mode, GameMenu::listPage);
        EXPECT_EQ(Swarmline::menuMode, Swarmline::mainMenu);
    });
}

TEST_F(SwarmlineTest, SoundAndMusicItemsStepTheLevelAndSaveIt) {
    inGame([](Swarmline&) {
        frames(10);
        // Three downs from Start reach the sound item at index 3.
        for (int i = 0; i < 3; ++i) press(keyDown), frames(8);
        ASSERT_EQ(Swarmline::menu->selected, Swarmline::soundItem);
        press(keySelect);
        // Select steps the sound level from normal to high (3), then round to 0. Each value is
        // saved under the game's id plus "S".
        EXPECT_EQ(Sound::getSoundLevel(), 3);
        EXPECT_EQ(narrow(Swarmline::menu->items[3]), "Sound: high");
        frames(8);
        press(keySelect);
        EXPECT_EQ(Sound::getSoundLevel(), 0);
        EXPECT_EQ(GameMenu::loadOption(GameTables::swarmlineId + u"S", 2), 0);
        frames(8);
        press(keyDown);
        frames(8);
        // The music item, one below sound, steps to 3 and is saved under the game's id plus "M".
        press(keySelect);
        EXPECT_EQ(Sound::getMusicLevel(), 3);
        EXPECT_EQ(GameMenu::loadOption(GameTables::swarmlineId + u"M", 2), 3);
        EXPECT_EQ(narrow(Swarmline::menu->items[4]), "Music: high");
    });
}

TEST_F(SwarmlineTest, HelpPageReturnsToTheMenuItCameFromAndDropsItsText) {
    inGame([](Swarmline&) {
        playLevel(1);
        press(keyLeftSoft);
        ASSERT_EQ(Swarmline::menuMode, Swarmline::pauseMenu);
        frames(8);
        // Two downs from Continue reach the help item.
        press(keyDown);
        frames(8);
        press(keyDown);
        frames(8);
        press(keySelect);
        EXPECT_EQ(Swarmline::menu->mode, GameMenu::helpPage);
        EXPECT_GT(HelpLayout::lineCount, 3);
        frames(8);
        // Left soft leaves help for the pause list it came from, and the laid-out help lines are
        // dropped.
        press(keyLeftSoft);
        EXPECT_EQ(Swarmline::menuMode, Swarmline::pauseMenu);
        EXPECT_EQ(Swarmline::menu->mode, GameMenu::listPage);
        EXPECT_EQ(HelpLayout::lineCount, 0);
        EXPECT_EQ(narrow(Swarmline::menu->items[0]), "Continue");
    });
}

TEST_F(SwarmlineTest, PlanetThatHasPassedWaitsAboveTheScreenThenDriftsIn) {
    inGame([](Swarmline&) {
        playLevel(1);
        holdDives();
        Swarmline::planetTimer = 0;
        // planetY is fixed point with 16 fraction bits: one pixel below the canvas means the
        // planet has passed.
        Swarmline::planetY = (Swarmline::canvasHeight + 1) << 16;
        frames(1);
        // Passing restarts the timer and parks the planet above the screen.
        EXPECT_EQ(Swarmline::planetTimer, Swarmline::PLANET_DELAY);
        const int waiting = Swarmline::planetY;
        EXPECT_LT(waiting >> 16, 0);
        // While the timer runs, for at most 40 frames, the planet stays put; the frame after it
        // runs out moves the planet down by PLANET_SPEED.
        for (int i = 0; i < 40 && Swarmline::planetTimer >= 1; ++i) {
            frames(1);
            EXPECT_EQ(Swarmline::planetY, waiting);
        }
        frames(1);
        EXPECT_EQ(Swarmline::planetY, waiting + Swarmline::PLANET_SPEED);
    });
}

TEST_F(SwarmlineTest, StopLetsGoOfEverything) {
    inGame([](Swarmline&) {
        playLevel(1);
        // returnToShell stops the game, and every static the game held must then be released.
        GameLib::returnToShell();
        EXPECT_FALSE(Swarmline::theGame);
        EXPECT_FALSE(Swarmline::menu);
        EXPECT_FALSE(Swarmline::aliens);
        EXPECT_FALSE(Swarmline::formation);
        EXPECT_FALSE(Swarmline::alienImages);
        EXPECT_FALSE(Swarmline::flyAnimations);
        EXPECT_FALSE(Swarmline::background);
        EXPECT_FALSE(Swarmline::stars);
        EXPECT_FALSE(Swarmline::menuTexts);
        EXPECT_FALSE(Swarmline::splashImage);
    });
}

}  // namespace
