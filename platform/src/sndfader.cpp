/*
 * Plays a voice through its fade. At the level it heads for, the voice adds straight into mix, or
 * not at all at 0; otherwise each frame is scaled by level/full as the level steps one a frame.
 */
#include <algorithm>
#include "snd_internal.h"

bool SndFader::render(int32_t* mix, size_t frames, int gain, bool up) { return play(mix, frames, gain, up, false); }

void SndFader::peek(int32_t* mix, size_t frames, int gain, bool up) { play(mix, frames, gain, up, true); }

bool SndFader::play(int32_t* mix, size_t frames, int gain, bool up, bool ahead) {
    auto voiced = [&](int32_t* into, size_t count) {
        if (!ahead) return voice->render(into, count, gain);
        voice->peek(into, count, gain);
        return true;
    };
    if (level == (up ? full : 0)) return level == 0 || voiced(mix, frames);
    // Fading out, only the frames of the fade are played, so that a paused voice goes on from there.
    const size_t count = up ? frames : std::min<size_t>(frames, level);
    scratch.assign(count * 2, 0);
    const bool more = voiced(scratch.data(), count);
    unsigned at = level;
    for (size_t f = 0; f < count; ++f) {
        // At 48 kHz full is 240: fading up from 0, the first frame is scaled by 1/240.
        at = up ? std::min(at + 1, full) : at - 1;
        for (size_t i = 2 * f; i < 2 * f + 2; ++i) mix[i] += scratch[i] * int32_t(at) / int32_t(full);
    }
    // Only render moves the level, so peek shows the ramp render takes next.
    if (!ahead) level = at;
    return more;
}
