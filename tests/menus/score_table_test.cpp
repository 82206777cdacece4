// The high-score table of every game, on both screens, with the longest names the keyboard
// takes, in its widest letters, beside six-digit scores: each name is cut short where it would
// come near its score, so that the pixels just before the score and the score itself are
// drawn as they are beside an empty name. The table closes with select, either soft key or a
// tap, in every game. A program closed at the name keyboard keeps the score, under the letters
// typed, in every game.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "dstringarray.h"
#include "game_cases.h"
#include "game_run.h"
#include "gamelib.h"
#include "gamemenu.h"
#include "gametables.h"
#include "imagefont.h"
#include "menu_driver.h"
#include "platform.h"
#include "screencanvas.h"
#include "text.h"
#include "virtualkeyboard.h"

using dfc::lang::DintArray;
using dfc::lang::DintArrayPtr;
using dfc::lang::DString;
using dfc::lang::DStringArray;
using dfc::lang::DStringArrayPtr;
using dfc::lang::DStringPtr;

namespace {

// Pixel columns before a score that no name may reach.
constexpr int gapColumns = 3;

const char16_t* const longNames[] = {u"wwwwwwwww", u"mmmmmmmmm", u"wwwwwwwww", u"mmmmmmmmm",
                                     u"wwwwwwwww", u"aaaaaaaaa", u"aaaaaaaaa", u"wwwwwwwww"};
const int32_t scores[] = {999999, 888888, 777777, 666666, 555555, 100000, 800, 0};
constexpr int rows = 8;

class ScoreTable : public MenuDriver, public ::testing::WithParamInterface<GameCase> {
protected:
    std::string profileName() const override { return GetParam().screen; }
    int gameIndex() const override { return GetParam().game; }

    // The table shown with these names and the scores above.
    platform::Picture shownWith(bool named) {
        DStringArrayPtr names = new DStringArray(rows);
        DintArrayPtr values = new DintArray(rows);
        for (int i = 0; i < rows; ++i) {
            names[i] = DStringPtr(named ? longNames[i] : u"");
            values[i] = scores[i];
        }
        game().menu()->setContent(names, values);
        frames(3);
        return platform::screen();
    }

    bool openTable() { return enter() && choose(1) && settlesOnPast(Page::scores); }
};

TEST_P(ScoreTable, LongNamesStopShortOfTheirScores) {
    inProgram([&] {
        if (!openTable()) return;
        const platform::Picture named = shownWith(true);
        const platform::Picture unnamed = shownWith(false);
        const GameMenu& menu = *game().menu();
        ImageFont& font = *ScreenCanvas::fonts[0];
        const int scoreRight = ScreenCanvas::screenWidth - menu.boxX - 10;
        for (int i = menu.firstVisible; i < rows && i < menu.firstVisible + menu.visibleCount; ++i) {
            const int top = rowTop(menu, i);
            const int scoreLeft = scoreRight - font.stringWidth(DString::valueOf(scores[i]));
            int nameMarks = 0, gapOrScoreMarks = 0;
            for (int y = top; y < top + font.getHeight(); ++y)
                for (int x = 0; x < named.width; ++x) {
                    const size_t at = size_t(y * named.width + x);
                    const bool differs = named.pixels[at] != unnamed.pixels[at];
                    (x < scoreLeft - gapColumns ? nameMarks : gapOrScoreMarks) += differs;
                }
            EXPECT_GT(nameMarks, 0) << "row " << i << ": no name is drawn";
            EXPECT_EQ(gapOrScoreMarks, 0) << "row " << i << ": the name reaches its score";
        }
    });
}

TEST_P(ScoreTable, ClosesWithSelectEitherSoftKeyOrATap) {
    struct Way {
        const char* name;
        int code;  // 0: a tap on the table
    };
    const Way ways[] = {
        {"select", keys::fire}, {"left soft key", keys::softLeft}, {"right soft key", keys::softRight}, {"tap", 0}};
    inProgram([&] {
        for (const Way& way : ways) {
            SCOPED_TRACE(way.name);
            if (!openTable()) return;
            if (way.code != 0) {
                key(way.code);
            } else {
                tapAt(ScreenCanvas::screenWidth / 2, ScreenCanvas::screenHeight / 2);
            }
            // A game with a table a mode goes back to their list.
            EXPECT_TRUE(page() == Page::menu || page() == Page::list) << "the game shows " << pageName(page());
            GameLib::returnToShell();
        }
    });
}

// The program closed at the name keyboard (the window closed) keeps the score under the letters
// typed so far, in every game.
TEST_P(ScoreTable, ClosingAtTheNameKeyboardKeepsTheScoreAndTheLettersTyped) {
    constexpr int score = 900000;
    inProgram([&] {
        if (!enter() || !startPlay()) return;
        game().endWith(score);
        for (int i = 0; i < 400 && game().menu()->mode != GameMenu::namePage; ++i) frames(1);
        ASSERT_EQ(game().menu()->mode, GameMenu::namePage) << "the game shows " << pageName(page());
        VirtualKeyboard& keyboard = *GameTables::virtualKeyboard;
        keyboard.column = keyboard.row = 0;
        for (int code : {keys::fire, keys::right, keys::fire}) menuKey(code);
        ASSERT_EQ(narrow(keyboard.text), "ab");
    });
    inProgram([&] {
        if (!openTable()) return;
        EXPECT_EQ(narrow(game().menu()->items[0]), "ab");
        EXPECT_EQ(game().menu()->values[0], score);
    });
}

INSTANTIATE_TEST_SUITE_P(AllGames, ScoreTable, ::testing::ValuesIn(allGameCases()), gameCaseName);

}  // namespace
