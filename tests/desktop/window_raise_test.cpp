// A later copy's request for the desktop window, on SDL's dummy video driver: the window answers
// once it has come forward, so that the later copy ends without a word.
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include "dummy_window.h"
#include "platform.h"
#include "program_window.h"
#include "raiselistener.h"
#include "temp_folder.h"

using namespace std::chrono_literals;

TEST(DesktopWindowRaise, ALaterCopyIsAnsweredOnceTheWindowCameForward) {
    TempFolder runtime;
    std::string error;
    ASSERT_TRUE(useDummyWindow(runtime.path(), "smartphone", &error)) << error;
    ASSERT_NE(openProgramWindow(), nullptr);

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
