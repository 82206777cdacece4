/*
 * Each slot plays at most one voice, wrapped in a fader, and keeps released voices in endings,
 * where they are rendered until they end or fall silent. The public calls take mixer.lock
 * themselves, while start, release, forget, render and peek take no lock of their own.
 */
#include <algorithm>
#include "snd_internal.h"

SndSlot::SndSlot(SndMixer& mixer, bool music, unsigned fadeFrames)
    : music(music), mixer(mixer), fadeFrames(fadeFrames) {}

void SndSlot::stop() {
    std::lock_guard<std::mutex> hold(mixer.lock);
    release();
}

void SndSlot::pause() {
    std::lock_guard<std::mutex> hold(mixer.lock);
    paused = true;
}

void SndSlot::resume() {
    {
        std::lock_guard<std::mutex> hold(mixer.lock);
        paused = false;
    }
    // wake runs only after the lock is dropped, once paused is already cleared.
    mixer.wake();
}

bool SndSlot::playing() {
    std::lock_guard<std::mutex> hold(mixer.lock);
    return busy();
}

void SndSlot::setPosition(int milliseconds) {
    std::lock_guard<std::mutex> hold(mixer.lock);
    if (voice) voice->played().seek(milliseconds);
}

void SndSlot::start(int playNumber, std::unique_ptr<SndVoice> newVoice) {
    number = playNumber;
    voice = std::make_unique<SndFader>(std::move(newVoice), fadeFrames);
    paused = false;
    held = false;
}

void SndSlot::release() {
    // A released voice is rendered on from endings instead of being dropped at once.
    if (voice) endings.push_back(std::move(voice));
    forget();
}

void SndSlot::forget() {
    number = -1;
    voice.reset();
    paused = false;
    held = false;
}

void SndSlot::render(int32_t* mix, size_t frames, int gain, bool silenced) {
    for (auto& ending : endings)
        if (!ending->render(mix, frames, gain, false) || ending->silent()) ending.reset();
    // Finished endings are first reset to null inside the loop and then erased together here.
    std::erase(endings, nullptr);
    // A current voice that reports it has ended clears the slot, so its number becomes -1 and the
    // slot counts as free again.
    if (voice && !voice->render(mix, frames, gain, heard(silenced))) forget();
}

void SndSlot::peek(int32_t* mix, size_t frames, int gain, bool silenced) {
    for (auto& ending : endings) ending->peek(mix, frames, gain, false);
    if (voice) voice->peek(mix, frames, gain, heard(silenced));
}
