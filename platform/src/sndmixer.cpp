#include <algorithm>
#include <cstring>
#include "snd_internal.h"

bool SndMixer::render(int16_t* out, size_t frames) {
    std::lock_guard<std::mutex> hold(lock);
    if (!open) {
        std::memset(out, 0, frames * 4);
        return false;
    }
    auto gain = [this](const SndSlot& slot) { return int(std::min(slot.music ? musicVolume : soundVolume, 64u)); };
    const size_t ahead = limiter->lookahead();
    mix.assign((frames + ahead) * 2, 0);
    for (const auto& slot : slots) slot->render(mix.data(), frames, gain(*slot), suspended);
    for (const auto& slot : slots) slot->peek(mix.data() + 2 * frames, ahead, gain(*slot), suspended);
    limiter->apply(mix.data(), out, frames);
    const bool sounding = std::any_of(slots.begin(), slots.end(), [](const auto& slot) { return slot->sounding(); });
    if (!sounding) limiter->rest();
    return sounding;
}

void SndMixer::wake() {
    {
        // While the window is away nothing is heard: the output may rest on.
        std::lock_guard<std::mutex> hold(lock);
        if (suspended) return;
    }
    // The backend of a finished test may be gone; only the current one can still call the mixer.
    if (output == &platform::backend()) output->wakeAudio();
}
