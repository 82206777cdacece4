/*
 * Runs test bodies inside the real program and sets up the files they read. inProgram hands the
 * body to ProgramBody and swaps the application factory for ProbeLib, whose startApp starts up,
 * makes and shows the canvas, runs the body, then ends the application. After the engine returns,
 * the window is destroyed and the thread's messages are drained before expectRan checks the
 * status. SetUp and TearDown reset the game library's shared state around each test. The helpers
 * write PNG pictures and a three-part font beside the executable, and turn an image back into
 * RGB565 values.
 */
#include "program_fixture.h"
#include <filesystem>
#include "ce_window.h"
#include "ddisplay.h"
#include "gameengine.h"
#include "gamelib.h"
#include "gametables.h"
#include "keystate.h"
#include "platform.h"
#include "program_body.h"
#include "screencanvas.h"
#include "started_app.h"

using dfc::microedition::lcdui::DDisplay;
using dfc::microedition::midlet::DMIDletPtr;

namespace {

// Start-up stops after the canvas: the test takes it from there.
class ProbeLib : public GameLib {
public:
    void startApp() override {
        ProgramBody::startingUp();
        screenCanvas = new ScreenCanvas();
        DDisplay::getDisplay(this)->setCurrent(screenCanvas);
        ProgramBody::run();
        notifyDestroyed();
    }
};

}  // namespace

// Brings the soft-key map back to 10000 and 0 for left, 10001 and 0 for right, and 10002 for the
// middle key. These are the codes the key tests expect for the soft keys and fire.
void resetGameLibState() {
    GameTables::release();
    resetSharedState();
    KeyState::lastKey = 0;
    KeyState::leftSoftKey1 = 10000;
    KeyState::leftSoftKey2 = 0;
    KeyState::rightSoftKey1 = 10001;
    KeyState::rightSoftKey2 = 0;
    KeyState::middleSoftKey = 10002;
    KeyState::enteredNumber = 0;
    KeyState::numberEntered = false;
}

void ProgramTest::SetUp() {
    ArchiveTest::SetUp();
    resetGameLibState();
    // The program's own application, as its entry sets it.
    GameEngine::applicationFactory = [] { return DMIDletPtr(new GameLib()); };
}

void ProgramTest::TearDown() {
    resetGameLibState();
    ArchiveTest::TearDown();
}

void ProgramTest::inProgram(const std::function<void()>& body) {
    const ProgramBody handed(body);
    GameEngine::applicationFactory = [] { return DMIDletPtr(new ProbeLib()); };
    GameEngine engine;
    const int status = engine.run(nullptr, 0);
    // The window goes, so that the next start finds no program running.
    DestroyWindow(engine.getWindow());
    MSG message;
    // Removes each message still queued for this thread, with or without a window.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {}
    handed.expectRan(status);
}

void ProgramTest::writePicture(const std::string& name, int width, int height, const std::vector<uint16_t>& pixels) {
    // Parent folders are made first because names may hold subfolders, as the font's
    // "name/font_0.png" does.
    std::filesystem::create_directories(std::filesystem::path(folder.file(name)).parent_path());
    platform::Picture picture{width, height, pixels};
    ASSERT_TRUE(platform::savePng(picture, folder.file(name)));
}

// getRGB gives 0xRRGGBB values. Red bits 19–23, green bits 10–15 and blue bits 3–7 are packed as
// 5-6-5. For example, 0xFF0000 gives 31 << 11 = 0xF800, and 0x00FF00 gives 0x07E0. A value of
// exactly 0 becomes DImage::colourKey instead.
std::vector<uint16_t> pixelsOf(const dfc::microedition::lcdui::DImagePtr& image) {
    const int width = image->getWidth(), height = image->getHeight();
    dfc::lang::DintArrayPtr rgb = new dfc::lang::DintArray(width * height);
    image->getRGB(rgb, 0, width, 0, 0, width, height);
    std::vector<uint16_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        const uint32_t v = uint32_t(rgb[i]);
        pixels.push_back(v == 0 ? uint16_t(dfc::microedition::lcdui::DImage::colourKey)
                                : uint16_t(((v >> 19) & 31) << 11 | ((v >> 10) & 63) << 5 | ((v >> 3) & 31)));
    }
    return pixels;
}

// part 0, column 2, row 1 gives 0x1000 + 32 + 1 = 0x1021. Values stay distinct while column and
// row stay below 16.
uint16_t stripPixel(int part, int column, int row) { return uint16_t(0x1000 * (part + 1) + column * 16 + row); }

// count is written as given, not taken from glyphs.size(). Each glyph is a 0 byte, the text
// length, the text, then the width.
std::string metrics(const std::vector<std::pair<std::string, int>>& glyphs, int count) {
    std::string bytes(1, char(count));
    for (const auto& [text, width] : glyphs) {
        bytes += char(0);
        bytes += char(text.size());
        bytes += text;
        bytes += char(width);
    }
    return bytes;
}

// Strips are 5, 1 and 1 pixels wide and 2 rows high, filled row by row. Part 0's 5 columns hold
// "a" at 2 wide and "b" at 3 wide.
void ProgramTest::writeTestFont(const std::string& name) {
    const int widths[] = {5, 1, 1};
    for (int part = 0; part < 3; ++part) {
        std::vector<uint16_t> pixels;
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < widths[part]; ++column) pixels.push_back(stripPixel(part, column, row));
        writePicture(name + "/font_" + std::to_string(part) + ".png", widths[part], 2, pixels);
    }
    folder.write(name + "/font_0", metrics({{"a", 2}, {"b", 3}}, 2));
    folder.write(name + "/font_1", metrics({{"1", 1}}, 1));
    folder.write(name + "/font_2", metrics({}, 0));
}
