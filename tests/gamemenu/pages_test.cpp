// The game menu's list page under the stylus, its arrows, the name entry, the score table,
// the option labels, the sound options, the item lists the games share and the shaded
// background.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "dcanvas.h"
#include "dimage.h"
#include "gamelib.h"
#include "gamemenu.h"
#include "gametables.h"
#include "imagefont.h"
#include "keystate.h"
#include "menu_input.h"
#include "menu_screen.h"
#include "menuitems.h"
#include "platform.h"
#include "screencanvas.h"
#include "sound.h"
#include "soundoptions.h"
#include "app_folder_test.h"
#include "captured_diagnostics.h"
#include "started_app.h"
#include "stringmanager.h"
#include "virtualkeyboard.h"

using dfc::lang::DintArray;
using dfc::lang::DintArrayPtr;
using dfc::lang::DString;
using dfc::lang::DStringArray;
using dfc::lang::DStringArrayPtr;
using dfc::lang::DStringPtr;
using dfc::microedition::lcdui::DImage;
using dfc::microedition::lcdui::DImagePtr;

namespace {

// A null text reads as "(null)", so an expectation on a missing text fails with a readable message
// instead of dereferencing null.
std::string narrow(const DStringPtr& text) { return text ? platform::narrow(text->chars()) : "(null)"; }

// A list of count items in a box that holds five.
GameMenuPtr listOf(int count) {
    // Each call builds a fresh menu, so the tests share only the static fields of GameMenu, such
    // as the arrow pictures and the last entered name.
    GameMenuPtr menu = new GameMenu();
    DStringArrayPtr items = new DStringArray(count);
    for (int i = 0; i < count; ++i) items[i] = u"Item " + DString::valueOf(i);
    menu->setItems(items);
    // The box is exactly five rows high plus the border above and below, and five rows are
    // visible. A list of 5 therefore fits with no scrolling, while a list of 10 needs the arrows.
    menu->boxHeight = 5 * menu->lineHeight + 2 * menu->boxBorder;
    menu->visibleCount = 5;
    return menu;
}

// The RGB565 form of the background colour 0x0000FF: blue's top five bits, 0x1F, and no red or
// green. The shown screen is compared in this 16-bit form.
constexpr uint16_t blue565 = 0x001F;

using MenuPages = StartedAppTest;

}  // namespace

TEST_F(MenuPages, TappingAnItemChoosesItAndTappingTheLastLeaves) {
    inProgram([] {
        GameMenuPtr menu = listOf(4);
        // The top of the first row, which the tap positions below count from in whole line
        // heights.
        const int rowTop = menu->boxY + menu->boxBorder + 4;
        const int middle = ScreenCanvas::screenWidth / 2;
        // Half a line below the top of row 2 is the middle of the third item, so the tap chooses
        // index 2. Index 2 is not the last of the four items, so the menu stays open.
        tapMenu(menu, middle, rowTop + 2 * menu->lineHeight + menu->lineHeight / 2);
        EXPECT_EQ(menu->selected, 2);
        EXPECT_TRUE(menu->selectionMade);
        EXPECT_FALSE(menu->closeRequested);

        // A tap at x = 2 is on the item's row but left of its text. The test expects the selection
        // to stay at 2 and selectionMade to read false in this frame.
        tapMenu(menu, 2, rowTop + menu->lineHeight / 2);
        EXPECT_EQ(menu->selected, 2) << "a tap beside the text misses";
        EXPECT_FALSE(menu->selectionMade);

        // Index 3 is the last of four items. Choosing it also sets closeRequested.
        tapMenu(menu, middle, rowTop + 3 * menu->lineHeight + menu->lineHeight / 2);
        EXPECT_EQ(menu->selected, 3);
        EXPECT_TRUE(menu->closeRequested);
    });
}

TEST_F(MenuPages, TheArrowsScrollALongListAndAMissingArrowIsSkipped) {
    inProgram([] {
        GameMenuPtr menu = listOf(10);
        const int middle = ScreenCanvas::screenWidth / 2;
        // The middle of the down arrow, which sits 2 pixels below the box. The up arrow is placed
        // the same way, 2 pixels above the box.
        const int downY = menu->boxY + menu->boxHeight + 2 + GameMenu::arrowDown->getHeight() / 2;
        const int upY = menu->boxY - 2 - GameMenu::arrowUp->getHeight() / 2;
        // Each arrow tap moves the selection by one: 0 to 1 with the down arrow, then back to 0
        // with the up arrow.
        tapMenu(menu, middle, downY);
        EXPECT_EQ(menu->selected, 1);
        tapMenu(menu, middle, upY);
        EXPECT_EQ(menu->selected, 0);

        // With the up picture gone, the screen above the box and taps there are checked. The blue
        // background makes the region around the arrows easy to compare.
        GameMenu::arrowUp = nullptr;
        menu->backgroundColor = 0x0000FF;
        const platform::Picture& screen = shown(menu);
        EXPECT_EQ(marked(screen, middle - 10, 0, middle + 10, menu->boxY - 2, blue565), 0) << "no up arrow";
        EXPECT_GT(marked(screen, middle - 10, menu->boxY + menu->boxHeight + 1, middle + 10, ScreenCanvas::screenHeight,
                         blue565),
                  0)
            << "the down arrow";
        tapMenu(menu, middle, upY);
        EXPECT_EQ(menu->selected, 0) << "nothing to tap where the up arrow is missing";

        // Clearing pauseImage as well shows that a new GameMenu reloads every static picture that
        // is null, not only the arrows.
        GameMenu::pauseImage = nullptr;
        GameMenuPtr next = listOf(10);
        EXPECT_TRUE(GameMenu::arrowUp) << "the next menu loads the missing pictures again";
        EXPECT_TRUE(GameMenu::pauseImage);
    });
}

TEST_F(MenuPages, AListThatFitsShowsNoArrows) {
    inProgram([] {
        // Five items equal visibleCount, so the menu draws neither arrow. The box region must
        // still show its drawing.
        GameMenuPtr menu = listOf(5);
        menu->backgroundColor = 0x0000FF;
        const platform::Picture& screen = shown(menu);
        const int middle = ScreenCanvas::screenWidth / 2;
        EXPECT_EQ(marked(screen, middle - 10, 0, middle + 10, menu->boxY - 2, blue565), 0);
        EXPECT_EQ(marked(screen, middle - 10, menu->boxY + menu->boxHeight + 1, middle + 10, ScreenCanvas::screenHeight,
                         blue565),
                  0);
        EXPECT_GT(marked(screen, 0, menu->boxY, ScreenCanvas::screenWidth, menu->boxY + menu->boxHeight, blue565), 0)
            << "the box and its items";
    });
}

TEST_F(MenuPages, NameEntryForgetsTheChoiceThatOpenedItAndHandsBackTheName) {
    inProgram([] {
        GameMenuPtr menu = listOf(3);
        // Set beforehand so the test can show that opening name entry clears the choice that led
        // to it.
        menu->selectionMade = true;
        menu->enterName();
        EXPECT_EQ(menu->mode, GameMenu::namePage);
        EXPECT_FALSE(menu->selectionMade);
        EXPECT_FALSE(GameMenu::nameEntered);
        EXPECT_EQ(narrow(GameTables::virtualKeyboard->title), "Enter your name");

        // The cursor starts on "a", so fire types "a".
        KeyState::fire = true;  // "a"
        menu->handleKeys();
        // Right and fire in the same frame give "a" again and then move the cursor to "b". The
        // third frame's fire therefore types "b", making "aab".
        KeyState::right = KeyState::fire = true;  // "a" again, then the cursor on "b"
        menu->handleKeys();
        KeyState::fire = true;
        menu->handleKeys();
        EXPECT_FALSE(GameMenu::nameEntered);
        // Only the left soft key finishes entry. The three typing frames leave nameEntered false.
        KeyState::leftSoft = true;
        menu->handleKeys();
        EXPECT_TRUE(GameMenu::nameEntered);
        EXPECT_EQ(narrow(GameMenu::lastEnteredName), "aab");
        EXPECT_FALSE(menu->selectionMade);
        // Draws one frame after entry ends, so drawing in this state is exercised too.
        shown(menu);

        GameMenuPtr next = listOf(3);
        // The keyboard text starts as lastEnteredName, here "aab".
        next->enterName();
        EXPECT_EQ(narrow(GameTables::virtualKeyboard->text), "aab") << "the next entry starts with the last name";
    });
}

namespace {

// Where two pictures differ: how many pixels, and the rectangle round them.
struct Difference {
    // count is the number of differing pixels. left, top, right and bottom are the inclusive
    // bounds around them.
    int count, left, top, right, bottom;
};

Difference difference(const platform::Picture& a, const platform::Picture& b) {
    // The rectangle starts inverted: left at the width, right at -1. The first differing pixel
    // then sets all four bounds. When no pixel differs, count is 0 and the bounds stay inverted.
    Difference d{0, a.width, a.height, -1, -1};
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            // Row-major index. b is read at the same index, so both pictures must have a's size.
            const size_t i = size_t(y * a.width + x);
            if (a.pixels[i] == b.pixels[i]) continue;
            ++d.count;
            d.left = std::min(d.left, x);
            d.right = std::max(d.right, x);
            d.top = std::min(d.top, y);
            d.bottom = std::max(d.bottom, y);
        }
    return d;
}

// The pixels a text's letters cover, drawn whole on a fill of its own.
int inkOf(const ImageFontPtr& font, const DStringPtr& text, int32_t fill) {
    // Draws the text alone at its own width and font height, so every pixel it changes is counted
    // once.
    const int width = font->stringWidth(text), height = font->getHeight();
    DImagePtr alone = DImage::createImage(width, height);
    const auto g = alone->getGraphics();
    g->setColor(fill);
    g->fillRect(0, 0, width, height);
    font->drawStringImpl(g, text, 0, 0, 0);
    DintArrayPtr pixels = new DintArray(width * height);
    alone->getRGB(pixels, 0, width, 0, 0, width, height);
    int ink = 0;
    // The fill is compared cut to the 5, 6 and 5 bits per channel the pictures keep. For example,
    // white 0xFFFFFF reads back as 0xF8FCF8 and blue 0x0000FF as 0x0000F8, so unchanged fill
    // pixels are not counted as ink.
    for (int i = 0; i < width * height; ++i) ink += (pixels[i] & 0xFFFFFF) != (fill & 0xF8FCF8);
    return ink;
}

// The keyboard whose frame pictures could not be read draws its own frame: the title, the keys
// and the typed name in its box all within the screen.
void checkNameEntryWithoutFramePictures() {
    // With no frame pictures, only the keyboard's own drawing covers the plain blue background.
    // Each element can then be found as the pixels that change when it is removed.
    GameMenuPtr menu = listOf(3);
    constexpr int32_t blue = 0x0000FF;
    DImagePtr background = DImage::createImage(ScreenCanvas::screenWidth, ScreenCanvas::screenHeight);
    const auto paint = background->getGraphics();
    paint->setColor(blue);
    paint->fillRect(0, 0, ScreenCanvas::screenWidth, ScreenCanvas::screenHeight);
    menu->backgroundImage = background;
    VirtualKeyboard& keyboard = *GameTables::virtualKeyboard;
    keyboard.useFrameImages = false;
    // The entry starts with "mossi" as its text. This is the name the test later measures.
    GameMenu::lastEnteredName = u"mossi";
    menu->enterName();
    // Fixing the blink state and its time before each frame keeps the cursor the same in all three
    // pictures. Their differences then come only from the removed title and name.
    auto still = [&] {
        keyboard.blink = false;
        keyboard.blinkTime = GetTickCount();
        return shown(menu);
    };
    const platform::Picture whole = still();
    const DStringPtr title = keyboard.title;
    keyboard.title = nullptr;
    // init is run again after the title is removed, so the keyboard is laid out as a titled-less
    // keyboard would be.
    keyboard.init(background);
    const platform::Picture untitled = still();
    keyboard.text = u"";
    const platform::Picture nameless = still();

    const Difference titleDrawn = difference(whole, untitled);
    // The title's changed pixels must equal the ink of the whole title in the small font on blue.
    // If it were clipped or overdrawn, the count would fall short.
    EXPECT_EQ(titleDrawn.count, inkOf(ScreenCanvas::font(ScreenCanvas::smallFont), title, blue))
        << "the whole title is shown";
    EXPECT_GT(titleDrawn.top, keyboard.y + keyboard.height) << "below the keys";

    const Difference nameDrawn = difference(untitled, nameless);
    // The name's ink is counted on white, because the name is drawn inside a white box.
    EXPECT_EQ(nameDrawn.count, inkOf(ScreenCanvas::font(ScreenCanvas::menuFont), u"mossi", 0xFFFFFF))
        << "the whole name is shown, on white";
    EXPECT_GT(nameDrawn.top, titleDrawn.bottom) << "below the title";
    const auto at = [&](int x, int y) { return nameless.pixels[size_t(y * nameless.width + x)]; };
    EXPECT_EQ(
        marked(nameless, nameDrawn.left - 1, nameDrawn.top - 1, nameDrawn.right + 2, nameDrawn.bottom + 2, 0xFFFF), 0)
        << "the name sits in a white box";
    // Walks down the name's left column from just below the name while pixels are white (0xFFFF in
    // RGB565). The first other pixel is the box's lower edge.
    int edge = nameDrawn.bottom + 1;
    while (edge < nameless.height && at(nameDrawn.left, edge) == 0xFFFF) ++edge;
    // Stops the test before the edge pixel is read when the walk ran off the bottom of the screen.
    ASSERT_LT(edge, nameless.height) << "the box's lower edge is on the screen";
    EXPECT_EQ(at(nameDrawn.left, edge), 0x0000) << "and is black, not the background";
}

using PocketPcMenuPages = PocketPcAppTest;

}  // namespace

// The same check runs under the plain app fixture here and under the Pocket PC fixture next, so it
// covers both set-ups.
TEST_F(MenuPages, NameEntryWithoutFramePicturesShowsTitleAndNameBox) { inProgram(checkNameEntryWithoutFramePictures); }

TEST_F(PocketPcMenuPages, NameEntryWithoutFramePicturesShowsTitleAndNameBox) {
    inProgram(checkNameEntryWithoutFramePictures);
}

TEST_F(MenuPages, TheFirstScoreTableIsTheDefaultAndIsSaved) {
    inProgram([] {
        GameMenuPtr menu = new GameMenu();
        // With nothing saved under "testgame", table 1 loads as a default of eight entries whose
        // first name is "--- ".
        menu->loadHighScores(u"testgame", 1);
        ASSERT_EQ(menu->items->length, 8);
        EXPECT_EQ(narrow(menu->items[0]), "--- ");
        EXPECT_FALSE(menu->isHighScore(0));
        EXPECT_TRUE(menu->isHighScore(1));
        // A score of 50 is expected to take first place in the default table.
        menu->insertHighScore(u"ann", 50);
        // This overload takes the table number first. The reload below uses the same order.
        menu->saveHighScores(1, u"testgame");

        GameMenuPtr again = new GameMenu();
        again->loadHighScores(1, u"testgame");
        EXPECT_EQ(narrow(again->items[0]), "ann");
        EXPECT_EQ(again->values[0], 50);
        // Draws the reloaded table on the score page once.
        again->mode = GameMenu::scorePage;
        shown(again);
    });
}

TEST_F(MenuPages, OptionLabelsComeFromTheSharedTexts) {
    inProgram([] {
        struct Case {
            int level;
            const char* soundKey;
            const char* musicKey;
            const char* soundLabel;
        } cases[] = {{0, "soundfxoff", "musicoff", "Sound: off"},
                     {1, "soundfxlow", "musiclow", "Sound: low"},
                     {2, "soundfxnormal", "musicnormal", "Sound: normal"},
                     {3, "soundfxhigh", "musichigh", "Sound: high"},
                     {4, "", "", ""},
                     {-1, "", "", ""}};
        // Levels 0 to 3 map to off, low, normal and high. Levels 4 and -1 give empty keys and
        // labels.
        for (const Case& c : cases) {
            EXPECT_EQ(narrow(GameMenu::soundOptionKey(c.level)), c.soundKey);
            EXPECT_EQ(narrow(GameMenu::musicOptionKey(c.level)), c.musicKey);
            EXPECT_EQ(narrow(GameMenu::soundOptionLabel(c.level)), c.soundLabel);
        }
        EXPECT_EQ(narrow(GameMenu::musicOptionLabel(2)), "Music: normal");
        // The level comes back as saved. A key that was never saved returns the default passed in,
        // here 2.
        GameMenu::saveOption(u"testgamesfx_level", 3);
        EXPECT_EQ(GameMenu::loadOption(u"testgamesfx_level", 2), 3);
        EXPECT_EQ(GameMenu::loadOption(u"testgamemusic_level", 2), 2);
    });
}

// The levels go 2, 3, 0, 1, 2 from a start with nothing saved, each saved at once under the
// game's key; a game may keep them under keys of its own.
TEST_F(MenuPages, SoundOptionsStepRoundAndAreSavedAtOnce) {
    inProgram([] {
        const SoundOptions usual(DStringPtr(u"testgame"));
        // Nothing is saved yet, so both levels come out as 2.
        usual.load();
        EXPECT_EQ(Sound::getSoundLevel(), 2);
        EXPECT_EQ(Sound::getMusicLevel(), 2);
        const struct {
            int level;
            const char* label;
        } steps[] = {{3, "Sound: high"}, {0, "Sound: off"}, {1, "Sound: low"}, {2, "Sound: normal"}};
        for (const auto& step : steps) {
            // Each step goes one level up and wraps from 3 to 0. Each step is saved at once under
            // the game's effects key, which the loop reads back.
            EXPECT_EQ(narrow(usual.step(SoundOptions::effects)), step.label);
            EXPECT_EQ(Sound::getSoundLevel(), step.level);
            EXPECT_EQ(GameMenu::loadOption(u"testgamesfx_level", -1), step.level);
        }
        // Stepping effects never writes the music key, so it still returns the default -1.
        EXPECT_EQ(GameMenu::loadOption(u"testgamemusic_level", -1), -1);

        GameMenu::saveOption(u"ownM", 3);
        const SoundOptions own(u"ownS", u"ownM");
        // The music level comes from "ownM", which holds 3. "ownS" holds nothing, so the sound
        // level stays 2, as checked below.
        own.load();
        EXPECT_EQ(Sound::getMusicLevel(), 3);
        EXPECT_EQ(narrow(SoundOptions::label(SoundOptions::music)), "Music: high");
        // A step from 3 wraps to 0, "off", and writes 0 under "ownM".
        EXPECT_EQ(narrow(own.step(SoundOptions::music)), "Music: off");
        EXPECT_EQ(GameMenu::loadOption(u"ownM", -1), 0);
        EXPECT_EQ(Sound::getSoundLevel(), 2);
    });
}

// A stored level outside 0 to 3 is no level: the default is in force and shown.
TEST_F(MenuPages, SoundLevelsOutsideTheLevelsReadAsTheDefault) {
    inProgram([] {
        // 4 and 1000 lie above the levels and -1 below them. All three must load as the default.
        for (int stored : {4, -1, 1000}) {
            GameMenu::saveOption(u"testgamesfx_level", stored);
            GameMenu::saveOption(u"testgamemusic_level", stored);
            // A level the speaker cannot take leaves the one before: high here.
            Sound::setSoundLevel(3);
            Sound::setMusicLevel(3);
            SoundOptions(DStringPtr(u"testgame")).load();
            EXPECT_EQ(Sound::getSoundLevel(), SoundOptions::defaultLevel) << stored;
            EXPECT_EQ(Sound::getMusicLevel(), SoundOptions::defaultLevel) << stored;
            // The default reads as "Sound: normal".
            EXPECT_EQ(narrow(SoundOptions::label(SoundOptions::effects)), "Sound: normal") << stored;
        }
    });
}

// The main and pause menus differ in their first and last items; a game's own items before
// the last are left alone.
TEST_F(MenuPages, SharedItemListsTakeTheirTextsFromTheProperties) {
    inProgram([] {
        Sound::setSoundLevel(1);
        Sound::setMusicLevel(3);
        DStringArrayPtr items = new DStringArray(7);
        items[5] = u"own";
        // With levels low (1) and high (3), the sound and music items show them. The item in slot
        // 5, which the call does not fill, keeps "own".
        MenuItems::setStandard(items, false);
        const std::vector<std::string> mainItems = {"Start", "High scores", "Help", "Sound: low", "Music: high",
                                                    "own", "Exit"};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(narrow(items[i]), mainItems[size_t(i)]) << i;
        // Switching to the pause ends changes only the first and last items. The sound item in
        // slot 3 is still "Sound: low".
        MenuItems::setEnds(items, true);
        EXPECT_EQ(narrow(items[0]), "Continue");
        EXPECT_EQ(narrow(items[3]), "Sound: low");
        EXPECT_EQ(narrow(items[6]), "Main menu");

        // Three levels are listed from the highest down, then Exit, making four items.
        const DStringArrayPtr levels = MenuItems::levelChoice(3);
        ASSERT_EQ(levels->length, 4);
        EXPECT_EQ(narrow(levels[0]), "Level 3");
        EXPECT_EQ(narrow(levels[2]), "Level 1");
        EXPECT_EQ(narrow(levels[3]), "Exit");
    });
}

// Texts the shared texts lack are left out of what is made from them: "null" would be shown,
// and saved with the default score table.
TEST_F(MenuPages, TextsMadeWithAMissingKeyLeaveItOut) {
    inProgram([] {
        StringManager::properties->remove(DStringPtr(u"empty"));
        StringManager::properties->remove(DStringPtr(u"level"));
        // Without the "level" text, the label keeps only the space and the number.
        EXPECT_EQ(narrow(MenuItems::levelChoice(2)[0]), " 2");
        GameMenuPtr menu = new GameMenu();
        menu->loadHighScores(u"textless", 1);
        // Without the "empty" text, each default name is a single space. The reload shows the
        // table was saved in that form.
        EXPECT_EQ(narrow(menu->items[0]), " ");
        GameMenuPtr again = new GameMenu();
        again->loadHighScores(u"textless", 1);
        EXPECT_EQ(narrow(again->items[7]), " ") << "as saved";
    });
}

TEST_F(MenuPages, BlendingShadesTheBandOfTheBoxOnly) {
    inProgram([] {
        const int width = ScreenCanvas::screenWidth;
        DintArrayPtr pixels = new DintArray(width);
        // 0xF8FCF8 survives the 5-6-5 cut unchanged, so any change to a pixel comes from the
        // shading and not from storage.
        for (int x = 0; x < width; ++x) pixels[x] = int32_t(0xFFF8FCF8u);
        pixels[width / 2 + 1] = 0;  // a transparent pixel
        DImagePtr picture = DImage::createRGBImage(pixels, width, 1, true);

        GameMenuPtr menu = new GameMenu();
        menu->blendImage(picture, -160);
        EXPECT_FALSE(menu->drawBox);
        DintArrayPtr shaded = new DintArray(width);
        menu->backgroundImage->getRGB(shaded, 0, width, 0, 0, width, 1);
        // One pixel just left of the box and one in the middle are sampled.
        const uint32_t outside = uint32_t(shaded[menu->boxX - 1]), inside = uint32_t(shaded[width / 2]);
        EXPECT_EQ(outside, 0xFFF8FCF8u);
        EXPECT_EQ(inside,
                  0xFF000000u | (0xF8 * 95 >> 8 & 0xF8) << 16 | (0xFC * 95 >> 8 & 0xFC) << 8 | (0xF8 * 95 >> 8 & 0xF8));
        EXPECT_EQ(shaded[width / 2 + 1], 0) << "transparent stays transparent";

        DImagePtr lighter = GameMenu::shadeImage(picture, 128, 0, width);
        lighter->getRGB(shaded, 0, width, 0, 0, width, 1);
        EXPECT_EQ(uint32_t(shaded[0]), 0xFFF8FCF8u | 0) << "near white stays near white";
        DintArrayPtr black = new DintArray(1, int32_t(0xFF000000u));
        DImagePtr grey = GameMenu::shadeImage(DImage::createRGBImage(black, 1, 1, true), 128, 0, 0);
        grey->getRGB(black, 0, 1, 0, 0, 1, 1);
        // Black shaded by 128 becomes 127 in each channel. After the cut this is 120 for red and
        // blue and 124 for green.
        EXPECT_EQ(uint32_t(black[0]), 0xFF000000u | (127 & 0xF8) << 16 | (127 & 0xFC) << 8 | (127 & 0xF8));
    });
}

using MenuPictures = AppFolderTest;

TEST_F(MenuPictures, EachMenuPictureLoadsOnItsOwn) {
    ASSERT_TRUE(
        platform::savePng(platform::Picture{3, 2, std::vector<uint16_t>(6, 0x07E0)}, folder.file("arrowUp.png")));
    GameMenu::arrowUp = GameMenu::arrowDown = GameMenu::pauseImage = nullptr;
    beginDiagnostics();
    GameMenu::loadArrowImages();
    ASSERT_TRUE(GameMenu::arrowUp) << "no game data: only the loose up arrow is there";
    EXPECT_EQ(GameMenu::arrowUp->getWidth(), 3);
    EXPECT_FALSE(GameMenu::arrowDown);
    EXPECT_FALSE(GameMenu::pauseImage);
    const std::string named = printedDiagnostics();
    for (const char* missing : {"arrowDown.png", "pause.png"})
        EXPECT_NE(named.find(std::string("GameMenu: cannot open the picture /") + missing +
                             ": no data archive is open to hold " + missing +
                             " and there is no such file beside the program; the menus go without it\r\n"),
                  std::string::npos)
            << named;
    // Each of the two missing pictures is named on exactly one line.
    EXPECT_EQ(std::count(named.begin(), named.end(), '\n'), 2) << named;
    // Every menu tries the missing pictures again; each is named once.
    GameMenu::loadArrowImages();
    // The second load retries the missing pictures but prints no new line.
    EXPECT_EQ(printedDiagnostics(), named);
    endDiagnostics();
    // Keeps this test's 3-by-2 picture from staying in the static field.
    GameMenu::arrowUp = nullptr;
}
