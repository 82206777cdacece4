// A later copy's request for the desktop window, on SDL's dummy video driver: the window answers
// once it has come forward, so that the later copy ends without a word; the later copy, which
// shows no picture, shows no window of its own.
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include "dummy_window.h"
#include "hang_guard.h"
#include "platform.h"
#include "program_window.h"
#include "raiselistener.h"
#include "temp_folder.h"

using namespace std::chrono_literals;

namespace {

// What a later copy hears when it asks for the window, the window's events taken meanwhile as
// the program's loop takes them.
bool askForWindow(const std::string& runtimeFolder) {
    std::string socket;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(runtimeFolder))
        if (entry.is_socket()) socket = entry.path().string();
    if (socket.empty()) return false;
    std::future<bool> asked =
        std::async(std::launch::async, [&] { return platform::RaiseListener::ask(socket, hangLimit); });
    waitUntil(
        [&] {
            platform::backend().pumpEvents();
            return asked.wait_for(10ms) == std::future_status::ready;
        },
        "the window has not answered");
    return asked.get();
}

bool hidden(SDL_Window* window) { return SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN; }

class DesktopWindowRaise : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(useDummyWindow(runtime.path(), "smartphone", &error)) << error;
        window = dummyWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(openProgramWindow(), nullptr);
    }
    void TearDown() override {
        platform::resetState();
        platform::useBackend(nullptr);
    }

    TempFolder runtime;
    SDL_Window* window = nullptr;
};

}  // namespace

TEST_F(DesktopWindowRaise, ALaterCopyIsAnsweredOnceTheWindowCameForward) {
    EXPECT_TRUE(askForWindow(runtime.path()));
    EXPECT_FALSE(hidden(window));
}

TEST_F(DesktopWindowRaise, TheWindowShowsWithItsFirstPictureOnly) {
    // A copy that finds another running ends here, before its first picture.
    platform::backend().pumpEvents();
    EXPECT_TRUE(hidden(window));
    platform::backend().present(platform::screen());
    EXPECT_FALSE(hidden(window));
    // Minimised, as X11 tells SDL: the pictures that follow leave it down.
    SDL_HideWindow(window);
    platform::backend().present(platform::screen());
    EXPECT_TRUE(hidden(window));
}
