// A tap belongs to the picture it was made on. A double tap that chose a game in the shell, or
// START on the game's menu, leaves nothing to play: Goldrift's hero stands, Brixmoor's ball stays
// on the paddle, Swarmline's ship holds its fire. The tap that chose CONTINUE does not steer
// play, nor does a stylus held in play choose from the pause menu. A tap made on a game's
// loading splash does nothing on the menu that follows it.
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "brixmoor.h"
#include "bxmplatform.h"
#include "dstringarray.h"
#include "game_cases.h"
#include "game_run.h"
#include "gamelib.h"
#include "gameregistry.h"
#include "goldrift.h"
#include "imagefont.h"
#include "menu_driver.h"
#include "runner.h"
#include "screencanvas.h"
#include "shellmenu.h"
#include "swarmline.h"
#include "text.h"

namespace {

enum class Way { shell, start };

struct TapCase {
    int game;
    const char* screen;
    Way way;
};

void PrintTo(const TapCase& c, std::ostream* out) {
    *out << gameNames[c.game] << " on " << c.screen << (c.way == Way::shell ? ", chosen in the shell" : ", START");
}

std::string tapCaseName(const ::testing::TestParamInfo<TapCase>& info) {
    return std::string(gameNames[info.param.game]) + "_" + info.param.screen +
           (info.param.way == Way::shell ? "_shell" : "_start");
}

// Where the game stands at the start of play, to be told apart from anything a tap would do.
struct Stance {
    std::vector<int> values;
    bool operator==(const Stance&) const = default;
};

// What of the game a tap could change in play: the hero's place and the holes dug; whether a
// ball flies; whether a shot is in flight.
Stance stanceOf(int game) {
    switch (game) {
        case GameRegistry::goldrift: {
            const Runner& hero = *Goldrift::hero;
            Stance stance{{hero.col, hero.row, hero.offsetX, hero.offsetY}};
            for (int i = 0; i < Goldrift::holeSlots; ++i) stance.values.push_back(Goldrift::holes[i][0]);
            return stance;
        }
        case GameRegistry::brixmoor: {
            Stance stance;
            const Brixmoor& brixmoor = *Brixmoor::theGame;
            for (int i = 0; i < brixmoor.ballCount; ++i) stance.values.push_back(brixmoor.balls[i]->flying);
            return stance;
        }
        default: return Stance{{Swarmline::playerShot[0]}};
    }
}

class LingeringTap : public MenuDriver, public ::testing::WithParamInterface<TapCase> {
protected:
    std::string profileName() const override { return GetParam().screen; }
    int gameIndex() const override { return GetParam().game; }

    // Two quick taps, 150 ms from the first press to the second.
    static void doubleTapAt(int x, int y) {
        for (int i = 0; i < 2; ++i) {
            GameLib::screenCanvas->pointerPressed(x, y);
            frames(2);
            GameLib::screenCanvas->pointerReleased(x, y);
            frames(1);
        }
    }

    // The game's place in the shell, once the shell's icons stand.
    static std::pair<int, int> shellPoint(int game) {
        ShellMenu& shell = *ShellMenuPtr::from(GameLib::currentMode);
        frames(100);
        if (shell.largeLayout) {
            const int rowStep = shell.titleImages[0]->height + shell.rowGap;
            const int top = (ScreenCanvas::screenHeight - shell.panel->getHeight()) / 2 + shell.rowsTop;
            return {ScreenCanvas::screenWidth - shell.panel->getWidth() + shell.rowsLeft + 20,
                    top + game * rowStep + rowStep / 2};
        }
        int icon = 0;
        while (ShellMenu::smallLayoutGames[icon] != game) ++icon;
        return {shell.icons.pixel(icon, IconSprings::x), shell.icons.pixel(icon, IconSprings::y)};
    }

    // The game chosen by a double tap in the shell and started by keys, or entered by keys and
    // started by a double tap on START; true once it plays.
    bool playAfterADoubleTap() {
        if (GetParam().way == Way::shell) {
            const auto [x, y] = shellPoint(gameIndex());
            doubleTapAt(x, y);
            for (int i = 0; i < 200 && page() == Page::shell; ++i) frames(1);
            return settlesOn(Page::menu) && choose(0) && reachesPlay();
        }
        if (!enter()) return false;
        const GameMenu& menu = *game().menu();
        doubleTapAt(ScreenCanvas::screenWidth / 2, rowTop(menu, 0) + menu.lineHeight / 2);
        return reachesPlay();
    }

    bool reachesPlay() {
        for (int i = 0; i < 200 && page() != Page::play; ++i) frames(1);
        if (page() == Page::play) return true;
        ADD_FAILURE() << "the game shows " << pageName(page()) << ", not play";
        return false;
    }
};

TEST_P(LingeringTap, ADoubleTapThatChoseTheGameOrStartLeavesNothingToPlay) {
    inProgram([&] {
        if (!playAfterADoubleTap()) return;
        const Stance atStart = stanceOf(gameIndex());
        for (int frame = 0; frame < 80; ++frame) {
            frames(1);
            ASSERT_TRUE(stanceOf(gameIndex()) == atStart) << "the game acted on the tap in its frame " << frame;
        }
    });
}

std::vector<TapCase> tapCases() {
    std::vector<TapCase> cases;
    for (int game : {GameRegistry::goldrift, GameRegistry::brixmoor, GameRegistry::swarmline})
        for (const char* screen : {"smartphone", "pocketpc"})
            for (Way way : {Way::shell, Way::start}) cases.push_back(TapCase{game, screen, way});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Games, LingeringTap, ::testing::ValuesIn(tapCases()), tapCaseName);

class BrixmoorTap : public MenuDriver {
protected:
    int gameIndex() const override { return GameRegistry::brixmoor; }
};

// The tap that chose CONTINUE is the pause menu's: the stylus still held as play goes on does
// not pull the paddle toward it.
TEST_F(BrixmoorTap, TheTapThatContinuedPlayIsNotPlaysToo) {
    inProgram([&] {
        if (!enter() || !startPlay() || !pause()) return;
        const GameMenu& menu = *game().menu();
        const int x = ScreenCanvas::screenWidth / 2 - ScreenCanvas::fonts[0]->stringWidth(menu.items[0]) / 2 + 2;
        const int paddle = Brixmoor::platform->x;
        GameLib::screenCanvas->pointerPressed(x, rowTop(menu, 0) + menu.lineHeight / 2);
        frames(4);
        GameLib::screenCanvas->pointerDragged(x + 1, rowTop(menu, 0) + menu.lineHeight / 2);
        frames(4);
        GameLib::screenCanvas->pointerReleased(x + 1, rowTop(menu, 0) + menu.lineHeight / 2);
        frames(4);
        ASSERT_EQ(page(), Page::play);
        EXPECT_EQ(Brixmoor::platform->x, paddle);
    });
}

// A stylus held in play was put down on play: the pause menu that comes under it does not take
// it for a tap on the item it rests on.
TEST_F(BrixmoorTap, AStylusHeldAsPlayPausesChoosesNoItem) {
    constexpr int helpItem = 2;
    inProgram([&] {
        if (!enter() || !startPlay()) return;
        const GameMenu& menu = *game().menu();
        const int y = rowTop(menu, helpItem) + menu.lineHeight / 2;
        GameLib::screenCanvas->pointerPressed(ScreenCanvas::screenWidth / 2, y);
        frames(6);
        if (!pause()) return;
        GameLib::screenCanvas->pointerReleased(ScreenCanvas::screenWidth / 2, y);
        EXPECT_TRUE(settlesOn(Page::pause));
    });
}

class SplashTap : public MenuDriver, public ::testing::WithParamInterface<GameCase> {
protected:
    std::string profileName() const override { return GetParam().screen; }
    int gameIndex() const override { return GetParam().game; }
};

// The tap comes in as the game's loading ends, before its menu has had a frame: at START's place
// it starts nothing, at SOUND's it changes no level.
TEST_P(SplashTap, ATapOnTheLoadingSplashChangesNothing) {
    constexpr int startItem = 0, soundItem = 3;
    inProgram([&] {
        for (int item : {startItem, soundItem}) {
            SCOPED_TRACE(item == startItem ? "START" : "SOUND");
            openGameFromShell(gameIndex());
            const GameMenu& menu = *game().menu();
            const std::string sound = narrow(menu.items[soundItem]);
            const int y = rowTop(menu, item) + menu.lineHeight / 2;
            GameLib::screenCanvas->pointerPressed(ScreenCanvas::screenWidth / 2, y);
            GameLib::screenCanvas->pointerReleased(ScreenCanvas::screenWidth / 2, y);
            if (!settlesOn(Page::menu)) return;
            EXPECT_EQ(narrow(game().menu()->items[soundItem]), sound);
            GameLib::returnToShell();
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Games, SplashTap,
                         ::testing::Values(GameCase{GameRegistry::brixmoor, "smartphone"},
                                           GameCase{GameRegistry::brixmoor, "pocketpc"},
                                           GameCase{GameRegistry::tunnex, "smartphone"},
                                           GameCase{GameRegistry::tunnex, "pocketpc"}),
                         gameCaseName);

}  // namespace
