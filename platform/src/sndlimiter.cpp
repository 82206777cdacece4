#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "snd_internal.h"

namespace {

// Where a sum past full scale is brought: just under it, so that it is told from one that was not.
constexpr float ceiling = 32766;
// The gain falls from 1 to 0 over 2 ms at the fastest, which is also how far it looks ahead;
// it rises back over 200 ms.
constexpr float attackSeconds = 0.002f;
constexpr float releaseSeconds = 0.2f;

}  // namespace

SndLimiter::SndLimiter(unsigned rate)
    : ahead(size_t(std::lround(attackSeconds * float(rate)))),
      attackStep(1 / float(ahead)),
      releaseStep(1 / (releaseSeconds * float(rate))) {}

float SndLimiter::gainFor(int32_t left, int32_t right) {
    auto fits = [](int32_t sample) { return sample >= -32768 && sample <= 32767; };
    if (fits(left) && fits(right)) return 1;
    return ceiling / float(std::max(std::abs(left), std::abs(right)));
}

void SndLimiter::apply(const int32_t* mix, int16_t* out, size_t frames) {
    const size_t seen = frames + ahead;
    allowed.resize(seen);
    // Backwards, so that the gain starts falling before the sum that needs it. What lies past the
    // frames seen is no further than the fall's length: the next block still falls in time for it.
    float later = 1;
    for (size_t f = seen; f-- > 0;) {
        later = std::min(gainFor(mix[2 * f], mix[2 * f + 1]), later + attackStep);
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
