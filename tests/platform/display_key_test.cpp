// The one-window lock is named after the display: each spelling of one display gives one key,
// and different displays different keys.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "displaykey.h"

TEST(DisplayKey, OneDisplayIsOneKeyHoweverItIsWritten) {
    struct Case {
        std::vector<const char*> spellings;
        std::string key;
    };
    const Case cases[] = {
        {{":63", ":63.0", ":63.1", "unix:63", "unix:63.0", "unix/:63", "unix/unix:63", "unix/localhost:63", ":063"},
         ":63"},
        // Through TCP, perhaps to a server that is not the local :63 (a forwarded display).
        {{"localhost:63", "localhost:63.0", "tcp/localhost:63", "inet/localhost:63", "LocalHost:63"}, "localhost:63"},
        {{"host.example.org:2", "inet6/host.example.org:2.0"}, "host.example.org:2"},
        {{"[::1]:5"}, "[::1]:5"},
        // A socket's path, or a name X would not take, as written.
        {{"/tmp/.X11-unix/X63"}, "/tmp/.X11-unix/X63"},
        {{"nocolon"}, "nocolon"},
        {{":x"}, ":x"},
        {{""}, ""},
    };
    for (const Case& c : cases)
        for (const char* spelling : c.spellings)
            EXPECT_EQ(platform::displayKey(spelling, nullptr, nullptr), c.key) << spelling;
    EXPECT_EQ(platform::displayKey(nullptr, nullptr, nullptr), "");
}

TEST(DisplayKey, AWaylandSocketIsNamedWithinTheRuntimeFolder) {
    const char* runtime = "/run/user/1000";
    for (const char* spelling : {"wayland-1", "/run/user/1000/wayland-1"})
        EXPECT_EQ(platform::displayKey("unix:0.0", spelling, runtime), ":0+wayland-1") << spelling;
    EXPECT_EQ(platform::displayKey(nullptr, "/elsewhere/wayland-1", runtime), "+/elsewhere/wayland-1");
    EXPECT_EQ(platform::displayKey(nullptr, "/run/user/1000/wayland-1", nullptr), "+/run/user/1000/wayland-1");
    EXPECT_EQ(platform::displayKey(":0", "", runtime), ":0");
}
