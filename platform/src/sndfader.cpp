#include <algorithm>
#include "snd_internal.h"

bool SndFader::render(int32_t* mix, size_t frames, int gain, bool up) {
    if (level == (up ? full : 0)) return level == 0 || voice->render(mix, frames, gain);
    // Fading out, only the frames of the fade are played, so that a paused voice goes on from there.
    const size_t count = up ? frames : std::min<size_t>(frames, level);
    scratch.assign(count * 2, 0);
    const bool more = voice->render(scratch.data(), count, gain);
    for (size_t f = 0; f < count; ++f) {
        level = up ? std::min(level + 1, full) : level - 1;
        for (size_t i = 2 * f; i < 2 * f + 2; ++i) mix[i] += scratch[i] * int32_t(level) / int32_t(full);
    }
    return more;
}
