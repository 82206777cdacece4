// The desktop backend on SDL's dummy video driver, its events pushed into SDL's own queue: they
// go the whole way a window's events go, through the program's message loop and the canvas to
// the key state a frame's update reads.
#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ddisplay.h"
#include "dummy_window.h"
#include "gameengine.h"
#include "gamelib.h"
#include "keystate.h"
#include "platform.h"
#include "screencanvas.h"
#include "started_app.h"
#include "temp_folder.h"

using dfc::microedition::lcdui::DDisplay;
using dfc::microedition::midlet::DMIDletPtr;

namespace {

// Each frame records what its update saw; on frame 3 the events are pushed, after the update,
// so that they all come between two frames; frame 8 ends the program. Stepping, it reads on odd
// frames only, as a game that steps on every second frame.
class PushingMode : public GameInterface {
public:
    PushingMode(std::vector<SDL_Event> events, bool stepping) : events(std::move(events)), stepping(stepping) {}
    void update() override {
        std::string seen = KeyState::pointerDown
                               ? "down " + std::to_string(KeyState::pointerX) + "," + std::to_string(KeyState::pointerY)
                               : "up";
        if (KeyState::leftSoft) seen += " soft";
        frames.push_back(seen);
        if (frames.size() == 3)
            for (SDL_Event& e : events) SDL_PushEvent(&e);
        if (frames.size() == 8) GameLib::gameLib->notifyDestroyed();
        if (stepping && frames.size() % 2 == 0) KeyState::leaveUnread();
    }

    std::vector<SDL_Event> events;
    bool stepping;
    static inline std::vector<std::string> frames;
};

std::vector<SDL_Event> pushed;
bool stepping = false;

// The game library's frame over a bare canvas, driving the pushing mode.
class DesktopLib : public GameLib {
public:
    void startApp() override {
        screenCanvas = new ScreenCanvas();
        DDisplay::getDisplay(this)->setCurrent(screenCanvas);
        currentMode = new PushingMode(pushed, stepping);
    }
};

SDL_Event button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

class DesktopWindow : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "none", 1);  // the frame plays in silence
        // Only one copy runs in a window: this one's lock is in a folder of its own.
        std::string error;
        ASSERT_TRUE(useDummyWindow(runtime.path(), "smartphone", &error)) << error;
        resetSharedState();
        GameEngine::applicationFactory = [] { return DMIDletPtr(new DesktopLib()); };
    }
    void TearDown() override {
        GameLib::currentMode = nullptr;
        GameLib::screenCanvas = nullptr;
        resetSharedState();
        platform::resetState();
        platform::useBackend(nullptr);
    }

    TempFolder runtime;

    // Runs the program with the events pushed between its third and fourth frame.
    std::vector<std::string> framesWith(std::vector<SDL_Event> events, bool steppingMode = false) {
        pushed = std::move(events);
        stepping = steppingMode;
        PushingMode::frames.clear();
        {
            GameEngine engine;
            engine.run(nullptr, 0);
        }
        // The window goes, and the lock with it, so that the next run starts anew.
        platform::resetState();
        return PushingMode::frames;
    }
};

}  // namespace

TEST_F(DesktopWindow, AClickAndAKeyTapBetweenTwoFramesEachCountOnce) {
    const std::vector<std::string> before(3, "up");
    std::vector<std::string> click = before, tap = before, steppedTap = before;
    click.insert(click.end(), {"down 30,40", "up", "up", "up", "up"});
    tap.insert(tap.end(), {"up soft", "up", "up", "up", "up"});
    steppedTap.insert(steppedTap.end(), {"up soft", "up soft", "up", "up", "up"});

    const std::vector<SDL_Event> clicked{button(SDL_MOUSEBUTTONDOWN, 30, 40), button(SDL_MOUSEBUTTONUP, 30, 40)};
    const std::vector<SDL_Event> tapped{hostKeyEvent(SDL_KEYDOWN, SDLK_F1), hostKeyEvent(SDL_KEYUP, SDLK_F1)};
    EXPECT_EQ(framesWith(clicked), click);
    EXPECT_EQ(framesWith(tapped), tap);
    EXPECT_EQ(framesWith(tapped, true), steppedTap) << "the frame after the tap does not read it";
}
