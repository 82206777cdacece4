// The game's flow through its menus: level select, pause and continue, help, the sound levels,
// the texts of a second start, the pause sign when there is none, the end after the last
// level, and animations missing from the data.
#include <gtest/gtest.h>
#include <string>
#include "byte_arrays.h"
#include "dbytearrayinputstream.h"
#include "game_fixture.h"
#include "gamelib.h"
#include "gamemenu.h"
#include "gametables.h"
#include "helplayout.h"
#include "keystate.h"
#include "screencanvas.h"
#include "sound.h"
#include "stringmanager.h"
#include "text.h"

namespace {

// The codes pressed here: keyUp and keyDown move a menu's highlight, keySelect takes its item, and
// keyLeftSoft pauses play and leaves the help page.
constexpr int keyUp = 38, keyRight = 39, keyDown = 40, keySelect = 10002, keyLeftSoft = 10000;

void key(int code) {
    StartedAppTest::press(code);
    StartedAppTest::frames(8);
}

// Moves down from wherever the highlight stands, so item is the index taken only when the menu
// opens with its first item highlighted.
void choose(int item) {
    for (int i = 0; i < item; ++i) key(keyDown);
    key(keySelect);
}

}  // namespace

class Flow : public GoldriftTest {};

TEST_F(Flow, TheLevelSelectOffersTheLevelsReached) {
    // The second function stores an open level of 3 under the game's openlevel key, and the level
    // select is made from it.
    inGame([&] {
            choose(Goldrift::startItem);
            ASSERT_EQ(Goldrift::menuMode, Goldrift::levelMode);
            ASSERT_EQ(Goldrift::menu->items->length, 4);
            // The levels run from the highest reached down, so Level 3 comes first and item 1,
            // taken below, starts level 2, in its intro with the full count of lives.
            EXPECT_EQ(narrow(Goldrift::menu->items[0]), "Level 3");
            EXPECT_EQ(narrow(Goldrift::menu->items[3]), "Exit");
            choose(3);
            EXPECT_EQ(Goldrift::menuMode, Goldrift::mainMode) << "the last item goes back";
            choose(Goldrift::startItem);
            choose(1);
            EXPECT_EQ(Goldrift::gameState, Goldrift::introState);
            EXPECT_EQ(Goldrift::level, 2);
            EXPECT_EQ(Goldrift::lives, Goldrift::startLives);
        },
        [] { GameMenu::saveOption(GameTables::goldriftId + u"openlevel", 3); });
}

TEST_F(Flow, PauseContinueAndBackToTheMainMenu) {
    inGame([&] {
        choose(Goldrift::startItem);
        ASSERT_TRUE(runUntil(Goldrift::playState));
        // Starting runs through the intro, hence the wait above; keyLeftSoft in play then opens
        // the pause menu.
        key(keyLeftSoft);
        ASSERT_EQ(Goldrift::gameState, Goldrift::menuState);
        ASSERT_EQ(Goldrift::menuMode, Goldrift::pauseMode);
        EXPECT_EQ(narrow(Goldrift::menu->items[0]), "Continue");
        EXPECT_EQ(narrow(Goldrift::menu->items[5]), "Main menu");
        choose(0);
        EXPECT_EQ(Goldrift::gameState, Goldrift::playState);
        // Paused again, one keyUp from Continue and a select reach the main menu: the highlight
        // wraps from the top item round to the foot, where Main menu stands.
        key(keyLeftSoft);
        key(keyUp);
        key(keySelect);
        EXPECT_EQ(Goldrift::menuMode, Goldrift::mainMode);
        EXPECT_EQ(narrow(Goldrift::menu->items[0]), "Start");
    });
}

TEST_F(Flow, HelpAndHighScoresGoBackWhereTheyCameFrom) {
    inGame([&] {
        choose(Goldrift::helpItem);
        ASSERT_EQ(Goldrift::menuMode, Goldrift::helpMode);
        EXPECT_GT(HelpLayout::lineCount, 5);
        key(keyLeftSoft);
        EXPECT_EQ(Goldrift::menuMode, Goldrift::mainMode);
        EXPECT_FALSE(HelpLayout::lines) << "the laid-out help is let go";
        choose(Goldrift::scoresItem);
        ASSERT_EQ(Goldrift::menuMode, Goldrift::scoresMode);
        key(keySelect);
        EXPECT_EQ(Goldrift::menuMode, Goldrift::mainMode);
    });
}

TEST_F(Flow, TheSoundLevelsStepRoundAndAreStored) {
    inGame([&] {
        choose(Goldrift::soundItem);
        // Choosing the sound item has already stepped the level once, to 3, shown as high; the
        // next select wraps it round to 0.
        EXPECT_EQ(Sound::getSoundLevel(), 3);
        EXPECT_EQ(narrow(Goldrift::menu->items[Goldrift::soundItem]), "Sound: high");
        key(keySelect);
        EXPECT_EQ(Sound::getSoundLevel(), 0);
        // The fallback of 2 differs from the 0 expected here and the 3 below, so a match shows the
        // level was stored when it changed.
        EXPECT_EQ(GameMenu::loadOption(GameTables::goldriftId + u"sfx_level", 2), 0);
        key(keyDown);
        key(keySelect);
        EXPECT_EQ(Sound::getMusicLevel(), 3);
        EXPECT_EQ(GameMenu::loadOption(GameTables::goldriftId + u"music_level", 2), 3);
    });
}

TEST_F(Flow, ASecondStartLooksItsMenuTextsUpAgain) {
    inGame([&] {
        // Leaves the running game for the shell, then makes a new Goldrift the current mode and
        // starts it, as a second launch would.
        GameLib::returnToShell();
        GoldriftPtr again = new Goldrift();
        GameLib::currentMode = again;
        again->start();
        EXPECT_EQ(narrow(Goldrift::menu->items[Goldrift::soundItem]), "Sound: normal");
        EXPECT_EQ(narrow(Goldrift::menu->items[Goldrift::musicItem]), "Music: normal");
        // The table keeps the keys, not the texts looked up from them, so each start has keys to
        // look up.
        EXPECT_EQ(narrow(GameTables::goldriftMenuItems[Goldrift::soundItem]), "sound level") << "the keys stay";
    });
}

TEST_F(Flow, WithoutAPauseSignTheCornerIsPlayfield) {
    inGame([&] {
        choose(Goldrift::startItem);
        ASSERT_TRUE(runUntil(Goldrift::playState));
        // With no pause sign, a press held four frames on the bottom-left pixel must leave the
        // game in play.
        GameMenu::pauseImage = nullptr;
        GameLib::screenCanvas->pointerPressed(0, ScreenCanvas::screenHeight - 1);
        frames(4);
        GameLib::screenCanvas->pointerReleased(0, ScreenCanvas::screenHeight - 1);
        frames(1);
        EXPECT_EQ(Goldrift::gameState, Goldrift::playState);
    });
}

TEST_F(Flow, TheLastLevelEndsTheGameWithTheHighScoreCheck) {
    inGame([&] {
        loadLevel(80, {"P E         ", "############"});
        Goldrift::level = Goldrift::lastLevel;
        Goldrift::score = 500;
        place(Goldrift::hero, 2, 0, Runner::walking);
        // A map's E is read as a closed exit, so the cell is set to E by hand, an exit already
        // opened.
        Goldrift::setCell(2, u'E');
        // On lastLevel the open exit leads to the menu's namePage instead of another level, here
        // with a score of 500.
        Goldrift::enterCell(Goldrift::hero);
        EXPECT_EQ(Goldrift::gameState, Goldrift::menuState);
        EXPECT_EQ(Goldrift::menu->mode, GameMenu::namePage);
    });
}

TEST_F(Flow, AMissingOrEmptyAnimationIsNone) {
    inGame([&] {
        EXPECT_FALSE(Goldrift::poseAnimation(u"anim_nobody"));
        using dfc::lang::DStringPtr;
        // An empty value under anim_empty also yields no animation, and the diagnostic names the
        // empty picture.
        StringManager::properties->put(DStringPtr(u"anim_empty"), DStringPtr(u""));
        EXPECT_FALSE(Goldrift::poseAnimation(u"anim_empty"));
        EXPECT_NE(diagnostics().find("lacks the picture \"\""), std::string::npos) << diagnostics();
    });
}

namespace {

// The animation text served in place of the game's.
std::string animationText;

// Serves animationText for /gdr/anim.txt only; every other name goes to GameLib::openResource.
dfc::io::DInputStreamPtr withAnimationText(const dfc::lang::DStringPtr& name) {
    if (!name->equals(dfc::lang::DStringPtr(u"/gdr/anim.txt"))) return GameLib::openResource(name);
    return new dfc::io::DByteArrayInputStream(bytesOf(animationText));
}

}  // namespace

// An empty animation text is named once, and the poses it lost are not named again one by one. A
// text that ends without its last line end, as editors save it, is read whole: the first key it
// lacks names it, once, and a line whose pictures are missing names the atlas that lacks them.
TEST_F(Flow, ThePosesADamagedAnimationTextLostAreNotNamedOneByOne) {
    // Two lines: the first names a picture the atlas lacks, the second stops without a line end,
    // and anim_enemy_go_r is one of the many keys absent.
    const std::string shortText = "anim_hero_go_r=nosuch.png\r\nanim_hero_go_l=hero_go1.png;hero_go2.pn";
    struct Case {
        const char* what;
        std::string text;
        std::string printed;
    } const cases[] = {
        {"empty", "", "StringManager: gdr/anim.txt is empty: every text it holds is missing\r\n"},
        {"without most of its lines", shortText,
         "GameImage: the image atlas gdr/all.txt lacks the picture \"nosuch.png\"; any other it lacks goes "
         "unnamed\r\nStringManager: gdr/anim.txt has no key \"anim_enemy_go_r\"; any other key it lacks goes "
         "unnamed\r\n"},
    };
    // Each case runs a fresh game with the second function swapping this reader in, then sets
    // GameLib::openResource back so later cases and tests read the game's own files.
    for (const Case& c : cases) {
        animationText = c.text;
        inGame([&] { EXPECT_EQ(diagnostics(), c.printed) << c.what; },
               [] { StringManager::openResource = withAnimationText; });
        StringManager::openResource = GameLib::openResource;
    }
}

// The hero steps on every second frame: a key tapped between two frames is kept for the step,
// whichever of the two frames it comes before.
TEST_F(Flow, AKeyTappedBetweenTwoFramesMovesTheHeroOnEitherFrame) {
    inGame([&] {
        for (int phase = 0; phase < 2; ++phase) {
            loadLevel(80, {std::string(13, ' '), "      P      ", std::string(13, '#')});
            RunnerPtr hero = Goldrift::hero;
            while (Goldrift::stepPhase != phase) frames(1);
            const int before = hero->col * Goldrift::tileWidth + hero->offsetX;
            // Pressed and released before any frame runs: the key is already up when the game
            // looks, so only a kept tap can move him.
            GameLib::screenCanvas->keyPressed(keyRight);
            GameLib::screenCanvas->keyReleased(keyRight);
            frames(3);
            EXPECT_GT(hero->col * Goldrift::tileWidth + hero->offsetX, before) << "phase " << phase;
        }
    });
}

class Stylus : public PocketPcGoldriftTest {};

TEST_F(Stylus, AHeldStylusWalksTheHeroAndADoubleTapDigs) {
    inGame([&] {
        loadLevel(80, {std::string(13, ' '), "      P      ", std::string(13, '#')});
        RunnerPtr hero = Goldrift::hero;
        hero->dirX = 1;
        const int x = hero->col * Goldrift::tileWidth - Goldrift::cameraX;
        const int y = hero->row * Goldrift::tileHeight - Goldrift::cameraY + 4;
        // The level stands in place of the menu for a step of the game before the stylus touches it.
        frames(3);
        GameLib::screenCanvas->pointerPressed(x + 60, y);
        frames(6);
        EXPECT_EQ(hero->offsetX, 0) << "a hold counts only after 200 ms";
        frames(10);
        EXPECT_GT(hero->col * Goldrift::tileWidth + hero->offsetX, 6 * Goldrift::tileWidth) << "walks toward it";
        GameLib::screenCanvas->pointerReleased(x + 60, y);
        frames(4);

        const int col = hero->col;
        // Twenty pixels, one tile on this screen, left of his tile's left edge lands in the column
        // to his left.
        const int left = hero->col * Goldrift::tileWidth - Goldrift::cameraX - 20;
        tap(left, y);
        frames(1);
        tap(left, y);
        frames(3);
        EXPECT_EQ(hero->dirX, -1) << "a tap left of him turns him left";
        // Row 2 is the floor under him, so the hole goes into the brick down to his left; D is
        // what a freshly cut hole shows.
        EXPECT_EQ(cellAt(col - 1, 2), 'D') << "and the double tap digs there";
    });
}
