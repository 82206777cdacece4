/*
 * Mixes a shared block of samples into a stereo mix at any output rate; a source not of two
 * channels gives its first sample to both sides. position and step are 32.32 fixed-point frame
 * counts, step being source rate over output rate: 22050 Hz played at 44100 Hz gives step 2^31,
 * half a frame per output frame. render moves position through add, peek mixes the same frames
 * without moving it, and seek sets it.
 */
#include "snd_internal.h"

PcmVoice::PcmVoice(std::shared_ptr<const SndPcm> samples, unsigned outputRate, bool loop)
    : pcm(std::move(samples)), step((uint64_t(pcm->rate) << 32) / outputRate), loop(loop) {}

int16_t PcmVoice::sample(size_t frame, unsigned side) const {
    return pcm->samples[frame * pcm->channels + (pcm->channels == 2 ? side : 0)];
}

bool PcmVoice::render(int32_t* mix, size_t frames, int gain) {
    position = add(position, mix, frames, gain);
    return position < (uint64_t(pcm->frames()) << 32) || loop;
}

void PcmVoice::peek(int32_t* mix, size_t frames, int gain) { add(position, mix, frames, gain); }

// Resamples to the output rate by straight-line interpolation between neighbouring frames.
uint64_t PcmVoice::add(uint64_t from, int32_t* mix, size_t frames, int gain) const {
    const size_t count = pcm->frames();
    const uint64_t length = uint64_t(count) << 32;
    for (size_t f = 0; f < frames; ++f, from += step) {
        if (from >= length) {
            if (!loop) return from;
            from %= length;
        }
        size_t at = size_t(from >> 32);
        // At the last frame the neighbour is the first when looping, otherwise the frame itself.
        size_t next = at + 1 < count ? at + 1 : loop ? 0 : at;
        int32_t fraction = int32_t((from >> 16) & 0xFFFF);
        for (unsigned side = 0; side < 2; ++side) {
            int32_t a = sample(at, side), b = sample(next, side);
            // A full-scale step times the fraction needs more than 32 bits.
            int32_t value = a + int32_t((int64_t(b - a) * fraction) >> 16);
            // A gain of 64 adds the value unchanged; 32 halves it.
            mix[2 * f + side] += (value * gain) >> 6;
        }
    }
    return from;
}

void PcmVoice::seek(int milliseconds) {
    uint64_t frame = milliseconds > 0 ? uint64_t(milliseconds) * pcm->rate / 1000 : 0;
    position = std::min(frame, uint64_t(pcm->frames())) << 32;
}
