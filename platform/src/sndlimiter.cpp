#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "snd_internal.h"

namespace {

constexpr float fullScale = 32767;
constexpr float knee = 0.75f * fullScale;
constexpr float ceiling = 32000;
// The fastest fall of the gain: from 1 to 0 in 2 ms; its rise back: over 200 ms.
constexpr float attackSeconds = 0.002f;
constexpr float releaseSeconds = 0.2f;

}  // namespace

SndLimiter::SndLimiter(unsigned rate)
    : attackStep(1 / (attackSeconds * float(rate))), releaseStep(1 / (releaseSeconds * float(rate))) {}

// Below the knee a peak stays as it is; above, it is brought onto a curve that rises ever more
// slowly towards the ceiling, so that louder sums stay louder.
float SndLimiter::gainFor(float peak) {
    if (peak <= knee) return 1;
    const float room = ceiling - knee;
    return (knee + room * (1 - std::exp((knee - peak) / room))) / peak;
}

void SndLimiter::apply(const int32_t* mix, int16_t* out, size_t frames, bool severalVoices) {
    allowed.resize(frames);
    // Backwards through the block, so that the gain starts falling before the peak that needs it.
    float later = 1;
    for (size_t f = frames; f-- > 0;) {
        const float peak = float(std::max(std::abs(mix[2 * f]), std::abs(mix[2 * f + 1])));
        later = std::min(severalVoices ? gainFor(peak) : 1.0f, later + attackStep);
        allowed[f] = later;
    }
    for (size_t f = 0; f < frames; ++f) {
        gain = std::min(allowed[f], gain + releaseStep);
        for (size_t i = 2 * f; i < 2 * f + 2; ++i) {
            const int32_t value = gain < 1 ? int32_t(std::lround(float(mix[i]) * gain)) : mix[i];
            out[i] = int16_t(std::clamp(value, -32768, 32767));
        }
    }
}
