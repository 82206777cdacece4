// The desktop's sound output: an SDL audio device that SDL's own thread feeds from the program's
// mixer. It rests while the program's sound is silence, and comes back by itself once a host
// device that went away (a sound server restarted, a device unplugged) is there again.
#pragma once
#include <SDL.h>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include "platform.h"

namespace platform::sdl {

class SdlAudio {
public:
    ~SdlAudio() { close(); }
    // False when the host has no sound output.
    bool open(unsigned rate, AudioRender render);
    void close();
    void wake();
    // From the frame loop: SDL tells that a device went away.
    void removed(const SDL_AudioDeviceEvent& event);
    // From the frame loop: once in a while, a lost output tries to open again.
    void reopenIfDue();

private:
    bool openDevice();
    void closeDevice();
    static void fillAudio(void* self, Uint8* stream, int length);
    void fill(int16_t* samples, size_t frames);
    void keepPace(size_t frames);
    void setRest(bool* flag);

    SDL_AudioDeviceID device = 0;
    AudioRender render;
    unsigned rate = 0;
    std::string driver;  // SDL's sound driver that opened the output
    // Set while the output is lost, until it opens again; when to try next.
    bool lost = false;
    std::chrono::steady_clock::time_point nextTry;
    // The audio thread's rest: woken by the program's sound, or ended when the device closes.
    std::mutex restLock;
    std::condition_variable restWake;
    bool woken = false;
    bool closing = false;
    // On the audio thread: how many blocks in a row have been silence, or ended the sound.
    int quietBlocks = 0;
    // How far the audio thread is ahead of the clock: frames mixed since paceStart.
    uint64_t framesPaced = 0;
    std::chrono::steady_clock::time_point paceStart;
};

}  // namespace platform::sdl
