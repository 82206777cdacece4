#include "sdlaudio.h"
#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace platform::sdl {
namespace {

// How often a lost output tries to open again, in the frame loop. With the sound server away a
// try takes well under a millisecond; the one that finds it back opens the device, a few
// milliseconds, some tens on a busy machine, once.
constexpr std::chrono::seconds retryInterval{2};
// How far the audio thread may run ahead of the sample rate.
constexpr std::chrono::milliseconds paceAhead{200};

// Sound libraries below SDL print their complaints about a machine without a sound device
// straight to standard error; silence is the documented fallback, so they are kept out.
class QuietStandardError {
public:
    QuietStandardError() : saved(dup(STDERR_FILENO)) {
        int null = ::open("/dev/null", O_WRONLY);
        if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        if (saved < 0) return;
        dup2(saved, STDERR_FILENO);
        ::close(saved);
    }

private:
    int saved;
};

}  // namespace

bool SdlAudio::open(unsigned outputRate, AudioRender source) {
    close();
    QuietStandardError quiet;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    render = std::move(source);
    rate = outputRate;
    const char* name = SDL_GetCurrentAudioDriver();
    driver = name ? name : "";
    if (openDevice()) return true;
    render = nullptr;
    return false;
}

bool SdlAudio::openDevice() {
    SDL_AudioSpec want{};
    want.freq = int(rate);
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::fillAudio;
    want.userdata = this;
    framesPaced = 0;
    quietBlocks = 0;
    // SDL converts to whatever the host device takes.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device != 0) SDL_PauseAudioDevice(device, 0);
    return device != 0;
}

void SdlAudio::close() {
    closeDevice();
    render = nullptr;
    lost = false;
}

void SdlAudio::closeDevice() {
    if (device != 0) {
        setRest(&closing);
        SDL_CloseAudioDevice(device);
    }
    device = 0;
    closing = false;
}

void SdlAudio::wake() { setRest(&woken); }

void SdlAudio::removed(const SDL_AudioDeviceEvent& event) {
    if (event.iscapture || device == 0 || event.which != device) return;
    closeDevice();
    lost = true;
    nextTry = std::chrono::steady_clock::now() + retryInterval;
    std::fprintf(stderr, "mossyard: the sound output went away; sound comes back once it is there again\n");
}

// The driver starts afresh, as a sound server's connection does not outlive the server; the same
// driver only, as trying the others would take longer and have them complain.
void SdlAudio::reopenIfDue() {
    if (!lost || std::chrono::steady_clock::now() < nextTry) return;
    QuietStandardError quiet;
    if (SDL_AudioInit(driver.c_str()) == 0 && openDevice()) {
        lost = false;
        return;
    }
    nextTry = std::chrono::steady_clock::now() + retryInterval;
}

// Runs on SDL's audio thread. While the program's sound is silence the thread waits here:
// a device paused by SDL would still be fed silence, waking the host many times a second.
void SdlAudio::fillAudio(void* self, Uint8* stream, int length) {
    static_cast<SdlAudio*>(self)->fill(reinterpret_cast<int16_t*>(stream), size_t(length) / 4);
}

// The rest comes only once a silent block has followed the one in which the sound ended: that
// one, with the fade of a stop or a pause, goes out whole first, however SDL cuts the blocks it
// hands the device, rather than being held until the next sound.
void SdlAudio::fill(int16_t* samples, size_t frames) {
    std::unique_lock<std::mutex> hold(restLock);
    if (quietBlocks >= 2) restWake.wait(hold, [this] { return woken || closing; });
    woken = false;
    hold.unlock();
    if (render(samples, frames)) {
        quietBlocks = 0;
        return keepPace(frames);
    }
    ++quietBlocks;
    framesPaced = 0;
}

// A device that takes samples faster than it plays them (ALSA's null device) would have this
// thread mix without a pause: it is held to the sample rate, a little ahead of it at most.
void SdlAudio::keepPace(size_t frames) {
    const auto now = std::chrono::steady_clock::now();
    if (framesPaced == 0) paceStart = now;
    framesPaced += frames;
    const auto due = paceStart + std::chrono::microseconds(framesPaced * 1000000 / rate);
    if (due < now)
        framesPaced = 0;
    else if (due - now > paceAhead)
        std::this_thread::sleep_until(due - paceAhead);
}

void SdlAudio::setRest(bool* flag) {
    {
        std::lock_guard<std::mutex> hold(restLock);
        *flag = true;
    }
    restWake.notify_one();
}

}  // namespace platform::sdl
