// The name-entry keyboard: moving the cursor, typing, confirming, stylus taps and the name's field.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include "captured_diagnostics.h"
#include "ce_system.h"
#include "dimage.h"
#include "gamelib.h"
#include "gamemenu.h"
#include "gametables.h"
#include "headless_test.h"
#include "imagefont.h"
#include "imagefontarray.h"
#include "keystate.h"
#include "platform.h"
#include "program_fixture.h"
#include "screencanvas.h"
#include "started_app.h"
#include "virtualkeyboard.h"

namespace {

// The keyboard under test, built fresh for each test with the grid laid out by hand rather than by
// init, so no font or frame picture is needed.
class KeyboardTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The game library's state is reset before the keyboard is built and again after it is
        // released, so nothing one test leaves set reaches the next.
        resetGameLibState();
        keyboard = new VirtualKeyboard();
        layOut(u"abcdefghijklmnopqrstuvwxyz-_");
        // Moves the device clock on by 1000 ms, well past the 200 ms within which a second tap is
        // dropped, so the first tap of a test is counted.
        device->advance(1000);
    }
    void TearDown() override {
        // The fixture's reference is dropped before the library state is reset.
        keyboard = nullptr;
        resetGameLibState();
        HeadlessTest::TearDown();
    }

    // The grid as the keyboard lays it out: 6 keys a row of 21 x 19 pixels at (10, 40).
    void layOut(const char16_t* letters) {
        keyboard->alphabet = dfc::lang::DStringPtr(letters);
        keyboard->columns = 6;
        keyboard->keyWidth = 21;
        keyboard->keyHeight = 19;
        keyboard->x = 10;
        keyboard->y = 40;
        // The two keys past the letters are "ok" and "<-". With 28 letters that is 30 keys: rows =
        // (30 + 5) / 6 = 5 and the last row holds 30 - 24 = 6 keys; with "abcdefg", 9 keys give 2
        // rows, the last holding 3.
        const int keys = keyboard->alphabet->length() + 2;
        keyboard->rows = (keys + 5) / 6;
        keyboard->lastRowKeys = keys - (keyboard->rows - 1) * 6;
        keyboard->width = 21 * 6;
        keyboard->height = 19 * keyboard->rows;
    }

    // Sets the cursor index to match column and row, as update keeps them, so a test can start on
    // any key.
    void at(int column, int row) {
        keyboard->column = column;
        keyboard->row = row;
        keyboard->cursor = column + row * 6;
    }

    // Raises one key flag and runs a single update. The tests expect the update to clear the flag
    // again.
    void press(bool* flag) {
        *flag = true;
        keyboard->update();
    }

    // A stylus press at (x, y), handled by one update. The keyboard is expected to clear
    // pointerDown and leave fire unset.
    void tap(int x, int y) {
        KeyState::pointerX = x;
        KeyState::pointerY = y;
        KeyState::pointerDown = true;
        keyboard->update();
    }

    std::string text() const { return platform::narrow(keyboard->text->chars()); }

    VirtualKeyboardPtr keyboard;
};

// The keyboard as a menu sets it up for a name, its keys in the test font "/fonts/t".
VirtualKeyboardPtr nameKeyboard() {
    // One test font fills the three font slots the keyboard draws with; the other four slots of
    // the array stay empty.
    ImageFontPtr font = new ImageFont();
    font->load(u"/fonts/t");
    ScreenCanvas::fonts = new ImageFontArray(7);
    for (int i : {ScreenCanvas::menuFont, ScreenCanvas::menuSelectedFont, ScreenCanvas::smallFont})
        ScreenCanvas::fonts[i] = font;
    VirtualKeyboardPtr keyboard = new VirtualKeyboard();
    keyboard->alphabet = dfc::lang::DStringPtr(u"abcdefghijklmnopqrstuvwxyz-_");
    keyboard->columns = 6;
    keyboard->keyWidth = 21;
    keyboard->keyHeight = 19;
    keyboard->cursorColor = 0x555555;
    // (176 - 126) >> 1 = 25 centres the 126-pixel grid on a 176-pixel screen; the paint test's
    // pixel positions start from this 25.
    keyboard->x = (176 - 126) >> 1;
    return keyboard;
}

}  // namespace

// With 28 letters, rows 0 to 3 hold "a" to "x" and row 4 holds "y", "z", "-", "_", "ok" and "<-";
// every move off an edge comes back in on the opposite edge of the same row or column.
TEST_F(KeyboardTest, TheCursorWrapsRoundTheGrid) {
    struct Case {
        int column, row;
        bool* key;
        int toColumn, toRow;
    } cases[] = {
        {5, 4, &KeyState::right, 0, 4},  // "<-" to "y"
        {3, 0, &KeyState::down, 3, 1},   // "d" to "j"
        {1, 0, &KeyState::up, 1, 4},     // "b" to "z"
        {5, 0, &KeyState::up, 5, 4},     // "f" to "<-"
        {0, 0, &KeyState::left, 5, 0},
        {2, 4, &KeyState::down, 2, 0},
    };
    for (const Case& c : cases) {
        at(c.column, c.row);
        press(c.key);
        EXPECT_EQ(std::tuple(keyboard->column, keyboard->row), std::tuple(c.toColumn, c.toRow))
            << "from " << c.column << "," << c.row;
        EXPECT_EQ(keyboard->cursor, c.toColumn + 6 * c.toRow);
        // update clears the key it acted on, so the same key is not acted on again in the next
        // frame.
        EXPECT_FALSE(*c.key) << "the key is consumed";
    }
}

TEST_F(KeyboardTest, AShortLastRowKeepsTheCursorOnItsKeys) {
    // The last row has three keys, so a move landing on columns 3 to 5 of row 1 is pulled back to
    // column 2, and left or right wrap within those three keys.
    layOut(u"abcdefg");  // rows "abcdef" and "g", "ok", "<-"
    struct Case {
        int column, row;
        bool* key;
        int toColumn, toRow;
    } cases[] = {
        {5, 0, &KeyState::down, 2, 1},
        {4, 0, &KeyState::up, 2, 1},
        {0, 1, &KeyState::left, 2, 1},
        {2, 1, &KeyState::right, 0, 1},
    };
    for (const Case& c : cases) {
        at(c.column, c.row);
        press(c.key);
        EXPECT_EQ(std::tuple(keyboard->column, keyboard->row), std::tuple(c.toColumn, c.toRow))
            << "from " << c.column << "," << c.row;
    }
}

TEST_F(KeyboardTest, FireTypesUpToNineLettersAndTheSpecialKeysEditAndConfirm) {
    // "ok" and the left soft key confirm only once something is typed.
    at(4, 4);  // "ok" with nothing typed
    press(&KeyState::fire);
    EXPECT_FALSE(keyboard->done);
    press(&KeyState::leftSoft);
    EXPECT_FALSE(keyboard->done);

    at(2, 0);
    // Ten presses of fire on "c" stop at nine letters; the tenth adds nothing.
    for (int i = 0; i < 10; ++i) press(&KeyState::fire);
    EXPECT_EQ(text(), "ccccccccc");
    at(5, 4);  // "<-"
    press(&KeyState::fire);
    // Fire on "<-" and the right soft key each remove one letter: 9 becomes 7.
    press(&KeyState::rightSoft);
    EXPECT_EQ(text(), "ccccccc");
    at(4, 4);
    press(&KeyState::fire);
    EXPECT_TRUE(keyboard->done);

    // done is cleared by hand here, so the check below shows that the left soft key sets it again.
    keyboard->done = false;
    press(&KeyState::leftSoft);
    EXPECT_TRUE(keyboard->done);
}

TEST_F(KeyboardTest, FireActsOnTheKeyBeforeTheMovesOfTheSameFrame) {
    at(0, 0);
    KeyState::right = true;
    // Right is held in the same frame: the letter under the cursor is typed first, then the cursor
    // moves from 0 to 1.
    press(&KeyState::fire);
    EXPECT_EQ(text(), "a");
    EXPECT_EQ(keyboard->cursor, 1);
}

TEST_F(KeyboardTest, ATapTypesTheTappedKey) {
    at(0, 0);
    // x = 97 gives column (97 - 10) / 21 = 4 and y = 64 gives row (64 - 40) / 19 = 1, so the
    // cursor is 4 + 6 = 10, the letter "k".
    tap(10 + 21 * 4 + 3, 40 + 19 + 5);  // "k"
    EXPECT_EQ(text(), "k");
    EXPECT_EQ(std::tuple(keyboard->column, keyboard->row, keyboard->cursor), std::tuple(4, 1, 10));
    EXPECT_FALSE(KeyState::pointerDown);
    EXPECT_FALSE(KeyState::fire);
}

TEST_F(KeyboardTest, TapsCloserThan201MillisecondsCountOnce) {
    // The gap is measured from the last counted tap. With 150 ms the taps fall at 0, 150 and 300:
    // the second is dropped and the third, 300 ms after the first, counts, giving "aa". With 200
    // ms the second is still dropped. With 201 ms all three count.
    for (auto [gap, typed] : {std::tuple{150, "aa"}, std::tuple{200, "aa"}, std::tuple{201, "aaa"}}) {
        keyboard->text = dfc::lang::DStringPtr(u"");
        device->advance(1000);
        // (12, 42) lies inside the first key, "a".
        tap(12, 42);
        device->advance(DWORD(gap));
        tap(12, 42);
        device->advance(DWORD(gap));
        tap(12, 42);
        EXPECT_EQ(text(), typed) << gap;
    }
}

// With "abcdefg" the grid is 126 x 38 at (10, 40). Its last row holds "g", "ok" and "<-" in
// columns 0 to 2; columns 3 to 5 of that row are empty.
TEST_F(KeyboardTest, TapsOutsideTheKeysAreIgnored) {
    layOut(u"abcdefg");
    struct Case {
        int x, y;
        bool types;
    } cases[] = {
        {10 + 126 - 1, 40, true},        // the last pixel of the first row
        {10 + 126, 40, false},           // just right of the grid
        {10, 40 + 38, false},            // just below it
        {9, 45, false},
        {10 + 21 * 3, 40 + 19, false},   // the empty fourth cell of the last row
        {10 + 21 * 2, 40 + 19 + 18, true},  // "<-"
    };
    for (const Case& c : cases) {
        // The text "ab" changes whether a tap types a letter or deletes one with "<-", so any
        // change of text shows that the tap was taken.
        keyboard->text = dfc::lang::DStringPtr(u"ab");
        device->advance(1000);
        tap(c.x, c.y);
        EXPECT_EQ(text() != "ab", c.types) << c.x << "," << c.y;
    }
}

TEST_F(ProgramTest, TheKeyboardLaysItsKeysOutInItsFrameAndPaintsTheCursor) {
    static constexpr uint16_t green = 0x07E0;
    writeTestFont("fonts/t");
    writePicture("input_top.png", 130, 10, std::vector<uint16_t>(130 * 10, green));
    writePicture("input_midd.png", 130, 120, std::vector<uint16_t>(130 * 120, green));
    writePicture("input_bot.png", 130, 6, std::vector<uint16_t>(130 * 6, green));
    inProgram([] {
        VirtualKeyboardPtr keyboard = nameKeyboard();
        keyboard->init(nullptr);

        // The frame is 136 high on a 220-high screen: its top at 42, the middle part from 52 to 172.
        EXPECT_EQ(std::tuple(keyboard->rows, keyboard->lastRowKeys, keyboard->width, keyboard->height),
                  std::tuple(5, 6, 126, 95));
        EXPECT_EQ(keyboard->y, 52);
        EXPECT_EQ(keyboard->textY, 172 - 2 - 3);

        dfc::microedition::lcdui::DImagePtr screen = dfc::microedition::lcdui::DImage::createImage(176, 220);
        ScreenCanvas::screenGraphics = screen->getGraphics();
        keyboard->column = 2;
        keyboard->row = 1;
        keyboard->paint();
        const std::vector<uint16_t> pixels = pixelsOf(screen);
        auto at = [&](int x, int y) { return pixels[size_t(y * 176 + x)]; };
        // The cursor colour 0x555555 becomes 0x52AA in 16-bit colour. Its frame around column 2,
        // row 1 touches (67, 71), the key's corner, and (88, 90), where column 3 and row 2 begin.
        EXPECT_EQ(at(25 + 42, 52 + 19), 0x52AA) << "the cursor's frame";
        EXPECT_EQ(at(25 + 63, 52 + 38), 0x52AA);
        EXPECT_EQ(at(34, 60), stripPixel(0, 0, 0)) << "\"a\" centred in the first key";
        EXPECT_EQ(at(55, 60), stripPixel(0, 2, 0)) << "\"b\" in the second";
        // The keys end at y = 52 + 95 = 147, so (30, 160) shows the frame picture and no key.
        EXPECT_EQ(at(30, 160), green) << "the frame around the keys";
    });
}

// Only the middle frame picture is absent, so init reports it and falls back to drawing without a
// frame.
TEST_F(ProgramTest, AFrameThatCannotBeReadIsNamedOnceAndTheKeyboardGoesWithoutIt) {
    writeTestFont("fonts/t");
    writePicture("input_top.png", 130, 10, std::vector<uint16_t>(130 * 10, 0x07E0));
    writePicture("input_bot.png", 130, 6, std::vector<uint16_t>(130 * 6, 0x07E0));
    inProgram([] {
        beginDiagnostics();
        VirtualKeyboardPtr keyboard = nameKeyboard();
        keyboard->init(nullptr);
        const std::string named = printedDiagnostics();
        EXPECT_EQ(named,
                  "VirtualKeyboard: cannot open the picture /input_midd.png: no data archive is open to hold "
                  "input_midd.png and there is no such file beside the program; the keyboard is drawn without its "
                  "frame\r\n");
        EXPECT_FALSE(keyboard->useFrameImages);
        EXPECT_EQ(keyboard->rows, 5);
        // The text's position still depends on the grid, and the grid still fits the screen.
        EXPECT_GT(keyboard->textY, keyboard->y + keyboard->height) << "the name below the keys";
        EXPECT_LE(keyboard->textY + ScreenCanvas::font(ScreenCanvas::menuFont)->getHeight(), 220) << "on the screen";
        keyboard->init(nullptr);
        EXPECT_EQ(printedDiagnostics(), named) << "the next name's keyboard is not named again";
        endDiagnostics();
    });
}

namespace {

// Each parameter is a screen profile; the started app reads it through profileName.
class NameField : public StartedAppTest, public ::testing::WithParamInterface<const char*> {
protected:
    std::string profileName() const override { return GetParam(); }
};

// The columns the blinking cursor takes with this name, told by painting it on and off.
std::vector<int> cursorColumns(VirtualKeyboard& keyboard, const char16_t* name) {
    // The cursor's pixels are found as those that differ between one paint with the blink off and
    // one with it on. The screen is captured after each present, and shown is indexed by the blink
    // flag.
    keyboard.text = dfc::lang::DStringPtr(name);
    std::vector<uint16_t> shown[2];
    for (bool blink : {false, true}) {
        keyboard.blink = blink;
        keyboard.blinkTime = GetTickCount();
        keyboard.paint();
        GameLib::present();
        shown[blink] = platform::screen().pixels;
    }
    std::vector<int> columns;
    const int width = ScreenCanvas::screenWidth;
    for (size_t at = 0; at < shown[0].size(); ++at)
        if (shown[0][at] != shown[1][at]) columns.push_back(int(at % size_t(width)));
    return columns;
}

}  // namespace

// The cursor after the name marks where the next letter goes, inside the name's field however
// wide the letters before it; a full name, nine of the widest letters as well, has none.
TEST_P(NameField, TheCursorStaysInsideTheFieldAndAFullNameHasNone) {
    struct Case {
        const char16_t* name;
        bool cursor;
    } const cases[] = {
        {u"", true},         {u"a", true},          {u"wwwwwwww", true},
        {u"mmmmmmmm", true}, {u"wwwwwwwww", false}, {u"aaaaaaaaa", false},
    };
    inProgram([&] {
        GameMenuPtr menu = new GameMenu();
        // enterName sets up the keyboard in GameTables, and the loop reads it from there.
        menu->enterName();
        VirtualKeyboard& keyboard = *GameTables::virtualKeyboard;
        for (const Case& c : cases) {
            const std::string name = platform::narrow(c.name);
            const std::vector<int> columns = cursorColumns(keyboard, c.name);
            // A cursor that appears or vanishes against the case stops the test before its columns
            // are checked.
            ASSERT_EQ(!columns.empty(), c.cursor) << name;
            if (columns.empty()) continue;
            EXPECT_GT(*std::min_element(columns.begin(), columns.end()), keyboard.x) << name;
            EXPECT_LT(*std::max_element(columns.begin(), columns.end()), keyboard.x + keyboard.width - 2) << name;
        }
    });
}

// Runs the field test on both the smartphone and the pocketpc screen.
INSTANTIATE_TEST_SUITE_P(Screens, NameField, ::testing::Values("smartphone", "pocketpc"));
