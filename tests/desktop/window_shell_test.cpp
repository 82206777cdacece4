// The program with its game data in the desktop backend's window on SDL's dummy video driver:
// host keys pushed into SDL's own queue reach the shell the whole way a window's keys go.
#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include "brixmoor.h"
#include "ce_window.h"
#include "dummy_window.h"
#include "game_run.h"
#include "gamelib.h"
#include "platform.h"
#include "shellmenu.h"
#include "started_app.h"
#include "temp_folder.h"

namespace {

class DesktopShell : public StartedAppTest {
protected:
    void SetUp() override {
        StartedAppTest::SetUp();
        setenv("SDL_AUDIODRIVER", "none", 1);
        std::string error;
        ASSERT_TRUE(useDummyWindow(runtime.path(), "smartphone", &error)) << error;
        platform::setModulePath(folder.file("mossyard"));
    }
    void TearDown() override {
        StartedAppTest::TearDown();
        platform::useBackend(nullptr);
    }

    TempFolder runtime;
};

// Pushes the host key's event and hands what it brings to the program's window.
void hostKey(Uint32 type, SDL_Keycode code) {
    SDL_Event e = hostKeyEvent(type, code);
    SDL_PushEvent(&e);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

bool shellIsCurrent() { return dynamic_cast<ShellMenu*>(GameLib::currentMode.get()) != nullptr; }

}  // namespace

TEST_F(DesktopShell, KeypadEnterStartsTheSelectedGame) {
    inProgram([] {
        frames(50);
        menuKey(keys::right);
        hostKey(SDL_KEYDOWN, SDLK_KP_ENTER);
        frames(2);
        hostKey(SDL_KEYUP, SDLK_KP_ENTER);
        for (int frame = 0; frame < 200 && shellIsCurrent(); ++frame) frames(1);
        EXPECT_TRUE(Brixmoor::theGame) << "the shell started the game selected";
    });
}
