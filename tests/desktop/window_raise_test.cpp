// A later copy's request for the desktop window, on SDL's dummy video driver: the window answers
// once it has come forward, so that the later copy ends without a word.
#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include "ce.h"
#include "platform.h"
#include "raiselistener.h"
#include "sdlbackend.h"
#include "temp_folder.h"

using namespace std::chrono_literals;

namespace {

LRESULT quietProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcW(w, m, wp, lp); }

}  // namespace

TEST(DesktopWindowRaise, ALaterCopyIsAnsweredOnceTheWindowCameForward) {
    TempFolder runtime;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    platform::selectProfile(*platform::findProfile("smartphone"));
    platform::resetState();
    std::string error;
    auto backend = platform::sdl::openWindow(1, &error);
    ASSERT_TRUE(backend) << error;
    platform::useBackend(std::move(backend));
    WNDCLASSW wc{};
    wc.lpfnWndProc = quietProc;
    wc.lpszClassName = u"GameEngine";
    RegisterClassW(&wc);
    ASSERT_NE(
        CreateWindowExW(0, u"GameEngine", u"Mossvane", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
        nullptr);

    std::string socket;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(runtime.path()))
        if (entry.is_socket()) socket = entry.path().string();
    ASSERT_FALSE(socket.empty());
    std::future<bool> asked = std::async(std::launch::async, [&] { return platform::RaiseListener::ask(socket, 10s); });
    // The window's events are taken as the program's loop takes them.
    while (asked.wait_for(10ms) != std::future_status::ready) platform::backend().pumpEvents();
    EXPECT_TRUE(asked.get());

    platform::resetState();
    platform::useBackend(nullptr);
}
