// The program run from a slow folder (a network folder), where every read of a file takes a fifth of
// a second of device time: the window shows the loading as it goes, and a close ends the program
// after the read in progress, not after the whole load.
#include <gtest/gtest.h>
#include <string>
#include "ce_system.h"
#include "gamelib.h"
#include "gamemenu.h"
#include "gameregistry.h"
#include "platform.h"
#include "started_app.h"

namespace {

constexpr int readMillis = 200;

// A game whose start reads one resource after another, as a game reads its pictures, once it has
// saved an option.
class ReadingGame : public GameInterface {
public:
    void start() override {
        GameMenu::saveOption(u"slowfolder", savedValue);
        for (resourcesRead = 0; resourcesRead < resourceCount; ++resourcesRead) GameLib::openResource(u"/res.txt");
    }

    static constexpr int resourceCount = 40;
    static constexpr int savedValue = 7;
    static int resourcesRead;
};

int ReadingGame::resourcesRead = 0;

class SlowFolder : public StartedAppTest {
protected:
    void SetUp() override {
        StartedAppTest::SetUp();
        slowDevice = platform::profile();
        slowDevice.fileReadMillis = readMillis;
        platform::selectProfile(slowDevice);
    }

    // Runs the program through the script; the moment it ended, in device milliseconds.
    DWORD run(const std::string& script, int* status) {
        folder.write("run.txt", script);
        std::string error;
        EXPECT_TRUE(device->loadScript(folder.file("run.txt"), &error)) << error;
        *status = runProgram();
        return GetTickCount();
    }

    platform::Profile slowDevice;
};

// The colour of the loading bar's filled part, as the panel shows it.
constexpr uint16_t barRed = 0xF800;

}  // namespace

// Undisturbed, the start-up's reads would last 11 s; the close comes while the fonts load.
TEST_F(SlowFolder, ACloseDuringTheStartUpEndsTheProgramAfterTheReadInProgress) {
    constexpr DWORD closeAt = 3000;
    int status = -1;
    const DWORD endedAt = run(std::to_string(closeAt) + " close\n", &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(device->messageBoxes().empty());
    EXPECT_LT(endedAt, closeAt + 2 * readMillis);
    EXPECT_LE(platform::fileReads(), int(closeAt) / readMillis + 2);

    // The window showed the logo with its loading bar, short of half, while the fonts loaded.
    const platform::Picture& shown = device->lastFrame();
    ASSERT_EQ(shown.width, 176);
    const int barLeft = (176 - 108) / 2 + 2, barTop = 220 - 220 / 8 + 2, barWidth = 104;
    const uint16_t* barRow = &shown.pixels[size_t(barTop) * shown.width];
    EXPECT_EQ(barRow[barLeft], barRed);
    EXPECT_NE(barRow[barLeft + barWidth / 2], barRed);
}

// The shell is up after 11 s of reads and the game starts loading near 14 s; its reads would last
// until past 22 s.
TEST_F(SlowFolder, ACloseWhileAGameLoadsEndsTheProgramAfterTheReadInProgress) {
    GameRegistry::entries[GameRegistry::brixmoor] = {GameRegistry::make<ReadingGame>, nullptr};
    constexpr DWORD closeAt = 16000;
    int status = -1;
    const DWORD endedAt = run("13000 keydown right\n13100 keyup right\n13400 keydown select\n13500 keyup select\n" +
                                  std::to_string(closeAt) + " close\n",
                              &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(device->messageBoxes().empty());
    EXPECT_GT(ReadingGame::resourcesRead, 0) << "the close came while the game loaded";
    EXPECT_LT(ReadingGame::resourcesRead, ReadingGame::resourceCount);
    EXPECT_LT(endedAt, closeAt + 2 * readMillis);

    // What the game saved before the close is kept.
    inProgram([] { EXPECT_EQ(GameMenu::loadOption(u"slowfolder", 0), ReadingGame::savedValue); });
}

// From a fast folder the reads take no time: the start-up does not stop to look at the window.
TEST_F(StartedAppTest, AStartUpFromAFastFolderDoesNotStopToLookAtTheWindow) {
    inProgram([this] { EXPECT_EQ(device->polls(), 0); });
}
