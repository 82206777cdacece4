// The desktop's sound output on SDL's dummy sound driver, whose thread asks for sound as a
// device does: an output that SDL reports gone is opened again from the frame loop.
#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include "dummy_window.h"
#include "hang_guard.h"
#include "platform.h"
#include "temp_folder.h"

namespace {

void sayRemoved(SDL_AudioDeviceID device) {
    SDL_Event removed{};
    removed.type = SDL_AUDIODEVICEREMOVED;
    removed.adevice.which = device;
    SDL_PushEvent(&removed);
}

}  // namespace

TEST(DesktopSound, AnOutputThatWentAwayOpensAgainFromTheFrameLoop) {
    TempFolder runtime;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    ASSERT_TRUE(useDummyWindow(runtime.path(), "smartphone", &error)) << error;
    std::atomic<int> asked{0};
    ASSERT_TRUE(platform::backend().openAudio(44000, [&asked](int16_t* samples, size_t frames) {
        std::fill(samples, samples + frames * 2, int16_t(0));
        ++asked;
        return true;
    }));
    ASSERT_TRUE(waitUntil([&] { return asked > 0; }, "the output's first call"));

    // SDL numbers the first device a program opens 2; another device going away changes nothing.
    sayRemoved(3);
    testing::internal::CaptureStderr();
    platform::backend().pumpEvents();
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    sayRemoved(2);
    testing::internal::CaptureStderr();
    platform::backend().pumpEvents();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, said.find("sound output went away")) << said;
    EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << said;

    const int before = asked;
    ASSERT_TRUE(waitUntil(
        [&] {
            platform::backend().pumpEvents();
            return asked > before;
        },
        "the output opened again"));
    platform::backend().closeAudio();
    platform::useBackend(nullptr);
}

// The block in which the sound ends (the fade of a stop or a pause) goes out before the output
// rests, not at the next sound: SDL's disk driver writes each block to a file as a device plays it.
TEST(DesktopSound, TheBlockThatEndsTheSoundGoesOutBeforeTheOutputRests) {
    TempFolder runtime;
    const std::string recording = runtime.file("out.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    std::string error;
    ASSERT_TRUE(useDummyWindow(runtime.path(), "smartphone", &error)) << error;
    constexpr int16_t fading = 1234;
    std::atomic<int> asked{0};
    ASSERT_TRUE(platform::backend().openAudio(44000, [&asked](int16_t* samples, size_t frames) {
        // A block of sound, then the last one: the fade, after which nothing sounds.
        const bool sounding = asked++ == 0;
        std::fill(samples, samples + frames * 2, sounding ? int16_t(100) : fading);
        return sounding;
    }));
    const bool written = waitUntil(
        [&] {
            const std::string bytes = runtime.read("out.raw");
            const auto* samples = reinterpret_cast<const int16_t*>(bytes.data());
            return std::find(samples, samples + bytes.size() / 2, fading) != samples + bytes.size() / 2;
        },
        "the last block in the recording");
    EXPECT_TRUE(written);
    EXPECT_LE(asked, 3) << "the output rests a block after the sound's last one";
    platform::backend().closeAudio();
    platform::useBackend(nullptr);
    unsetenv("SDL_DISKAUDIOFILE");
}
