#include <algorithm>
#include <cstring>
#include "snd_internal.h"

int SndMixer::mixChannels(int32_t* into, size_t frames) {
    auto gain = [](unsigned volume) { return int(std::min(volume, 64u)); };
    int voices = 0;
    for (const auto& slot : slots)
        voices += slot->render(into, frames, gain(slot->music ? musicVolume : soundVolume), suspended);
    return voices;
}

bool SndMixer::render(int16_t* out, size_t frames) {
    std::lock_guard<std::mutex> hold(lock);
    if (!open) {
        std::memset(out, 0, frames * 4);
        return false;
    }
    mix.assign(frames * 2, 0);
    const int voices = mixChannels(mix.data(), frames);
    limiter->apply(mix.data(), out, frames, voices > 1);
    return !suspended || std::any_of(slots.begin(), slots.end(), [](const auto& slot) { return slot->sounding(); });
}
