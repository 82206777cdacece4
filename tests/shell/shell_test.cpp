// The shell menu in both layouts: moving, choosing, the icons' springs, the caption, the
// launch delay, starting a game and leaving through exit.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "dbytearrayoutputstream.h"
#include "dcanvas.h"
#include "dprintstream.h"
#include "dsystem.h"
#include "gamelib.h"
#include "gameregistry.h"
#include "keystate.h"
#include "screencanvas.h"
#include "shellmenu.h"
#include "started_app.h"
#include "test_game.h"

using dfc::io::DByteArrayOutputStream;
using dfc::io::DByteArrayOutputStreamPtr;
using dfc::io::DPrintStream;
using dfc::lang::DSystem;
using dfc::microedition::lcdui::DCanvas;

namespace {

// Key codes handed to the fixture's press(); each name gives the direction the tests expect that
// code to move the selection.
constexpr int keyUp = 38, keyDown = 40, keyLeft = 37, keyRight = 39;

ShellMenuPtr shell() { return ShellMenuPtr::from(GameLib::currentMode); }

// The shell past its intro, taking input.
ShellMenuPtr idleShell() {
    // Runs one frame at a time with no limit, so the menu comes back in whatever state follows the
    // intro, on the first frame after the intro ends.
    ShellMenuPtr menu = shell();
    while (menu->state == ShellMenu::introState) StartedAppTest::frames(1);
    return menu;
}

// The failure message in expectMoves prints an Input as its number, from 0 for up to 5 for
// minusTwo.
enum Input { up, down, left, right, minusOne, minusTwo };

// Only raises a flag. The callers clear the two minus keys themselves after the frame; the
// direction flags are left as the menu leaves them.
void give(Input input) {
    switch (input) {
        case up: KeyState::up = true; break;
        case down: KeyState::down = true; break;
        case left: KeyState::left = true; break;
        case right: KeyState::right = true; break;
        case minusOne: KeyState::minusOneKey = true; break;
        case minusTwo: KeyState::minusTwoKey = true; break;
    }
}

// A selection of -1 stands for nothing selected, as the shell is just after its intro.
struct Move {
    int from;
    Input input;
    int to;
};

// Each move from an idle shell, one frame each.
void expectMoves(const std::vector<Move>& moves) {
    ShellMenuPtr menu = idleShell();
    for (const Move& move : moves) {
        // Selection and state are forced before each move, so a move does not depend on the one
        // before it or on an animation that move started.
        menu->selection = move.from;
        menu->state = ShellMenu::idleState;
        give(move.input);
        // Calls update directly instead of running a frame, so only the menu's own input handling
        // runs.
        menu->update();
        // Without this, a minus key would still be down for the next move and would shift its
        // result.
        KeyState::minusOneKey = KeyState::minusTwoKey = false;
        EXPECT_EQ(menu->selection, move.to) << "from " << move.from << ", input " << move.input;
    }
}

// Frames until the program is told to end; gives up after a limit.
int framesUntilExit() {
    int count = 0;
    // With the limit, a program that never ends returns 200, and the exact frame counts the tests
    // expect then fail.
    while (GameLib::gameLib->isAlive() && count < 200) {
        StartedAppTest::frames(1);
        ++count;
    }
    return count;
}

// A point inside a row of the large layout's panel.
int panelRowX(const ShellMenuPtr& menu) {
    // The panel sits against the right edge of the screen; 20 pixels past the rows' left inset is
    // inside every row.
    return ScreenCanvas::screenWidth - menu->panel->getWidth() + menu->rowsLeft + 20;
}
int panelRowY(const ShellMenuPtr& menu, int row) {
    // The panel is centred vertically. A row is as tall as the first title image plus the gap, and
    // the point is the middle of the row: with rowsTop 100 and a step of 30, row 2 gives 100 + 60
    // + 15 = 175.
    const int rowsTop = (ScreenCanvas::screenHeight - menu->panel->getHeight()) / 2 + menu->rowsTop;
    const int rowStep = menu->titleImages[0]->height + menu->rowGap;
    return rowsTop + row * rowStep + rowStep / 2;
}

DByteArrayOutputStreamPtr captureErrors() {
    // Swaps DSystem::err for a print stream over a byte buffer, so whatever the shell reports can
    // be read back through textOf.
    DByteArrayOutputStreamPtr printed = new DByteArrayOutputStream();
    DSystem::err = new DPrintStream(printed);
    return printed;
}

std::string textOf(const DByteArrayOutputStreamPtr& bytes) {
    // Reads the buffer as one char per byte, with size() as the length.
    return std::string(reinterpret_cast<const char*>(bytes->toByteArray()->data), size_t(bytes->size()));
}

using SmallShell = StartedAppTest;
using LargeShell = PocketPcAppTest;

}  // namespace

TEST_F(SmallShell, DownFromNothingGoesTwoFiveEightThenTwo) {
    inProgram([] {
        ShellMenuPtr menu = idleShell();
        EXPECT_FALSE(menu->largeLayout);
        std::vector<int> seen;
        for (int i = 0; i < 4; ++i) {
            press(keyDown);
            seen.push_back(menu->selection);
        }
        // In the small layout down adds three, one row of the three-by-three grid. From nothing it
        // lands on 2, and from 8 it wraps round to 2.
        EXPECT_EQ(seen, (std::vector<int>{2, 5, 8, 2}));
    });
}

TEST_F(SmallShell, MovesWrapRoundTheGrid) {
    inProgram([] {
        // Up takes three away and wraps into the bottom row (0 to 6). Left and right step through
        // all nine in order and wrap at both ends (0 left to 8, 4 left to 3). minusOne steps back
        // and minusTwo forward (5 to 6). From nothing, each one lands where the wrap puts it.
        expectMoves({{-1, up, 5},       {0, up, 6},        {8, down, 2},       {-1, left, 7},     {0, left, 8},
                     {-1, right, 0},    {8, right, 0},     {4, left, 3},       {-1, minusOne, 8}, {0, minusOne, 8},
                     {-1, minusTwo, 0}, {8, minusTwo, 0},  {5, minusTwo, 6}});
    });
}

TEST_F(LargeShell, MovesRunDownTheListAndLeftRightDoNothing) {
    inProgram([] {
        EXPECT_TRUE(shell()->largeLayout);
        // In the large layout up and down step one row and wrap between 0 and 8. Left and right
        // leave any selection as it is, even no selection.
        expectMoves({{-1, down, 0}, {-1, up, 8}, {0, up, 8}, {8, down, 0}, {3, down, 4}, {3, up, 2},
                     {3, left, 3},  {3, right, 3}, {-1, left, -1}, {-1, minusOne, 8}, {8, minusTwo, 0}});
    });
}

TEST_F(SmallShell, AMoveKicksTheNewIconAndTheIconsComeToRest) {
    inProgram([] {
        ShellMenuPtr menu = idleShell();
        const IconSprings& icons = menu->icons;
        // At rest means every icon sits on its target on both axes with no speed left.
        auto atRest = [&] {
            for (int i = 0; i < IconSprings::iconCount; ++i)
                for (int axis = 0; axis < 2; ++axis)
                    if (icons.position[i][axis] != icons.target[i][axis] || icons.velocity[i][axis] != 0) return false;
            return true;
        };
        int settle = 0;
        while (!atRest() && settle < 400) {
            frames(1);
            ++settle;
        }
        ASSERT_TRUE(atRest()) << "the icons fly in and stop on their places";
        frames(10);
        EXPECT_TRUE(atRest()) << "and stay there";

        // From nothing, right selects icon 0, and only the newly selected icon is knocked off its
        // target.
        press(keyRight);
        EXPECT_EQ(menu->selection, 0);
        EXPECT_NE(icons.position[0][IconSprings::x], icons.target[0][IconSprings::x]) << "the kick moves icon 0";
        EXPECT_EQ(icons.position[1][IconSprings::x], icons.target[1][IconSprings::x]) << "and no other";
        settle = 0;
        while (!atRest() && settle < 400) {
            frames(1);
            ++settle;
        }
        EXPECT_TRUE(atRest());
    });
}

TEST_F(SmallShell, IconsRestOnTheThreeByThreeGrid) {
    inProgram([] {
        ShellMenuPtr menu = idleShell();
        const int cell = menu->cellWidth;
        const IconSprings& icons = menu->icons;
        for (int i = 0; i < 9; ++i) {
            // Targets are 16.16 fixed point. The grid is centred across the screen and an icon
            // sits in the middle of its cell: with a width of 176 and cells of 50, the columns are
            // at 13 + 25 = 38, then 88 and 138.
            EXPECT_EQ(icons.target[i][IconSprings::x] >> 16,
                      (ScreenCanvas::screenWidth - 3 * cell) / 2 + cell / 2 + (i % 3) * cell);
            // Rows are checked against the icon at the top of the same column, so only the spacing
            // of cellHeight is fixed here, not where the grid starts vertically.
            EXPECT_EQ(icons.target[i][IconSprings::y] - icons.target[i % 3][IconSprings::y],
                      (i / 3) * menu->cellHeight << 16);
        }
    });
}

TEST_F(SmallShell, ExitEndsTheProgramOnlyAfterTheCaptionAndTheLaunchDelay) {
    inProgram([] {
        ShellMenuPtr menu = idleShell();
        // From nothing, up goes to 5, then 2, then wraps from 2 to 8, the exit icon.
        for (int i = 0; i < 3; ++i) press(keyUp);
        ASSERT_EQ(menu->selection, 8);
        while (menu->state != ShellMenu::idleState) frames(1);
        ASSERT_TRUE(menu->captionShown);
        KeyState::fire = true;
        // Caption out (200 ms), then the launch delay (500 ms), 25 ms a frame.
        EXPECT_EQ(framesUntilExit(), 200 / 25 + 500 / 25);
    });
}

TEST_F(LargeShell, ExitEndsTheProgramAfterTheLargeLaunchDelay) {
    inProgram([] {
        ShellMenuPtr menu = idleShell();
        // In the list, a single up from nothing wraps straight to the last row, 8.
        press(keyUp);
        ASSERT_EQ(menu->selection, 8);
        while (menu->state != ShellMenu::idleState) frames(1);
        EXPECT_FALSE(menu->captionShown) << "the large layout shows no caption for exit";
        KeyState::fire = true;
        // The caption-out state ends in its first frame, then 1700 ms.
        EXPECT_EQ(framesUntilExit(), 1 + 1700 / 25);
    });
}

TEST_F(SmallShell, ChoosingAGameBuildsItAndStartsItOnce) {
    TestGame::reset();
    // Set before the program starts, so choosing the tunnel game builds a TestGame through this
    // factory.
    GameRegistry::entries[GameRegistry::tunnex] = {GameRegistry::make<TestGame>, nullptr};
    inProgram([] {
        ShellMenuPtr menu = idleShell();
        // Up, up and right go from nothing to 5, to 2, to 3. Down and up then leave 3 again before
        // the choice.
        press(keyUp);
        press(keyUp);
        press(keyRight);
        ASSERT_EQ(menu->selection, 3) << "the fourth icon of the small layout is the tunnel game";
        press(keyDown);
        press(keyUp);
        KeyState::fire = true;
        frames(1);
        EXPECT_TRUE(menu->gameChosen);
        // Moves and choices after the choice change nothing.
        for (Input input : {up, down, left, right, minusOne, minusTwo}) {
            give(input);
            frames(1);
            KeyState::minusOneKey = KeyState::minusTwoKey = false;
        }
        // A second fire after the choice must neither change the selection nor start the game a
        // second time.
        KeyState::fire = true;
        EXPECT_EQ(menu->selection, 3);
        EXPECT_EQ(TestGame::built, 0) << "nothing is built before the launch delay";
        // 40 frames at 25 ms is 1000 ms, more than the 200 ms caption and 500 ms delay of the
        // small layout.
        frames(40);
        EXPECT_EQ(TestGame::built, 1);
        EXPECT_EQ(TestGame::started, 1);
        EXPECT_TRUE(dynamic_cast<TestGame*>(GameLib::currentMode.get()));
        // Further frames must not start the game again once it is the current mode.
        frames(5);
        EXPECT_EQ(TestGame::started, 1);
    });
}

TEST_F(LargeShell, ChoosingAGameBuildsThatGame) {
    TestGame::reset();
    GameRegistry::entries[GameRegistry::rockvale] = {GameRegistry::make<TestGame>, nullptr};
    inProgram([] {
        ShellMenuPtr menu = idleShell();
        // Two downs go from nothing to row 0, then row 1. A select key press then chooses it.
        press(keyDown);
        press(keyDown);
        ASSERT_EQ(menu->selection, 1);
        press(DCanvas::KEY_SELECT);
        // 80 frames is 2000 ms, past the large layout's 1700 ms launch delay.
        frames(80);
        EXPECT_EQ(TestGame::built, 1);
        EXPECT_EQ(TestGame::started, 1);
        EXPECT_TRUE(dynamic_cast<TestGame*>(GameLib::currentMode.get()));
    });
}

TEST_F(SmallShell, AGameThatIsNotInstalledLeavesTheShellRunning) {
    // Clears every factory, so any game chosen is missing.
    for (GameRegistry::Entry& entry : GameRegistry::entries) entry = {nullptr, nullptr};
    inProgram([] {
        DByteArrayOutputStreamPtr printed = captureErrors();
        ShellMenuPtr menu = idleShell();
        // Right from nothing selects icon 0, the game named in the expected error, and the left
        // soft key chooses it.
        press(keyRight);
        KeyState::leftSoft = true;
        frames(40);
        EXPECT_EQ(GameLib::currentMode.get(), menu.get());
        EXPECT_TRUE(GameLib::gameLib->isAlive());
        EXPECT_NE(textOf(printed).find("not installed: Brixmoor"), std::string::npos) << textOf(printed);
        EXPECT_FALSE(menu->gameChosen);
        // Down from 0 adds a row, giving 3.
        press(keyDown);
        EXPECT_EQ(menu->selection, 3) << "the shell still takes moves";
    });
}

TEST_F(SmallShell, TappingAnIconChoosesItAndAMissChangesNothing) {
    TestGame::reset();
    GameRegistry::entries[GameRegistry::brixmoor] = {GameRegistry::make<TestGame>, nullptr};
    inProgram([] {
        ShellMenuPtr menu = idleShell();
        frames(100);  // the icons at rest
        press(keyDown);
        while (menu->state != ShellMenu::idleState) frames(1);
        // A tap in the corner, away from every icon, leaves the selection and state as they were.
        tap(1, 1);
        frames(1);
        EXPECT_EQ(menu->selection, 2);
        EXPECT_EQ(menu->state, ShellMenu::idleState);
        EXPECT_FALSE(menu->gameChosen || menu->exitChosen);

        // In the small layout one tap on an icon's current pixel both selects it and chooses it,
        // with no frame in between.
        tap(menu->icons.pixel(0, IconSprings::x), menu->icons.pixel(0, IconSprings::y));
        EXPECT_EQ(menu->selection, 0);
        EXPECT_TRUE(menu->gameChosen);
        frames(40);
        EXPECT_EQ(TestGame::started, 1);
    });
}

TEST_F(LargeShell, PanelRowsSelectOnAPressAndStartOnADoubleTapOrTheStartButton) {
    TestGame::reset();
    GameRegistry::entries[GameRegistry::dotvor] = {GameRegistry::make<TestGame>, nullptr};
    inProgram([this] {
        ShellMenuPtr menu = idleShell();
        const int rowX = panelRowX(menu);
        auto rowPoint = [&](int row) { return panelRowY(menu, row); };

        tap(2, 2);
        frames(1);
        EXPECT_EQ(menu->selection, -1) << "a press off the panel and the button changes nothing";
        // Moves the device clock so the next press is not read as the second half of a double tap.
        device->advance(400);

        tap(rowX, rowPoint(2));
        EXPECT_EQ(menu->selection, 2);
        EXPECT_FALSE(menu->gameChosen) << "one press selects a game";
        // 400 ms is too long for a double tap, but the 100 ms below is short enough.
        device->advance(400);
        tap(rowX, rowPoint(2));
        EXPECT_FALSE(menu->gameChosen) << "a second, slow press on it changes nothing";

        device->advance(100);
        tap(rowX, rowPoint(2));
        EXPECT_TRUE(menu->gameChosen) << "a double tap starts it";
        // The shell uses up the double tap itself, so the game does not start with one pending.
        EXPECT_FALSE(KeyState::doubleTap) << "and leaves no double tap to the game";
        frames(80);
        EXPECT_EQ(TestGame::started, 1);
    });
}

TEST_F(LargeShell, TheStartButtonStartsTheSelectedGameAndTheExitRowEndsAtOnce) {
    TestGame::reset();
    GameRegistry::entries[GameRegistry::brixmoor] = {GameRegistry::make<TestGame>, nullptr};
    inProgram([] {
        ShellMenuPtr menu = idleShell();
        // The button's top edge, moved down by the pressed offset; 5 pixels below it and 10 from
        // the left is on the button.
        const int buttonTop = ScreenCanvas::screenHeight - menu->startButton->getHeight() + menu->pressedOffsetY;
        tap(10, buttonTop + 5);
        EXPECT_FALSE(menu->gameChosen) << "the button starts nothing without a selection";
        // The button chooses only once down has selected row 0.
        press(keyDown);
        tap(10, buttonTop + 5);
        EXPECT_TRUE(menu->gameChosen);
        EXPECT_FALSE(KeyState::doubleTap);
    });
    EXPECT_EQ(TestGame::started, 0) << "the program ended before the launch delay";
}

TEST_F(LargeShell, APressOnTheExitRowChoosesExit) {
    inProgram([] {
        ShellMenuPtr menu = idleShell();
        // One press on the exit row chooses exit; it needs no double tap and no start button.
        tap(panelRowX(menu), panelRowY(menu, 8));
        EXPECT_EQ(menu->selection, 8);
        EXPECT_TRUE(menu->exitChosen);
        EXPECT_LT(framesUntilExit(), 200);
    });
}

TEST(ShellCaption, ATooWideCaptionBreaksAtItsFirstBlankOnly) {
    // Measured as 10 pixels a character.
    struct Case {
        const char16_t* caption;
        int maxWidth;
        std::vector<std::u16string> lines;
    } cases[] = {
        {u"Tank battle", 200, {u"Tank battle"}},
        {u"Riverboatshooter", 50, {u"Riverboatshooter"}},
        {u"Race down the river", 50, {u"Race", u"down the river"}},
    };
    for (const Case& c : cases) {
        dfc::lang::DStringArrayPtr lines = ShellMenu::captionLines(
            c.caption, c.maxWidth, [](const dfc::lang::DStringPtr& text) { return 10 * text->length(); });
        std::vector<std::u16string> got;
        // Copies each line out as UTF-16 so it can be compared with the expected lines.
        for (int i = 0; i < lines->length; ++i) got.emplace_back(lines[i]->chars());
        EXPECT_EQ(got, c.lines);
    }
}
