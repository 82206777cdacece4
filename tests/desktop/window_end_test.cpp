// Xlib ends the program with exit() when the display goes away. The window is then left as it is:
// tearing it down would reach the gone display again, and Xlib would tell its loss a second time
// or wait for ever.
#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include "child_process.h"
#include "platform.h"
#include "sdlbackend.h"

TEST(DesktopWindowEnd, EndingThroughExitLeavesTheWindowAsItIs) {
    ChildProcess child([](ChildProcess&) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        auto backend = platform::sdl::openWindow(1, &error);
        if (!backend) _exit(2);
        platform::useBackend(std::move(backend));
        platform::sdl::leaveWindowAtExit();
        platform::useBackend(nullptr);
        _exit(SDL_WasInit(SDL_INIT_VIDEO) ? 0 : 1);
    });
    const int status = child.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the window was torn down";
}
