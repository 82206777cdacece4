#include <algorithm>
#include "snd_internal.h"

void SndSlot::stop() {
    std::lock_guard<std::mutex> hold(lock);
    release();
}

void SndSlot::pause() {
    std::lock_guard<std::mutex> hold(lock);
    paused = true;
}

void SndSlot::resume() {
    std::lock_guard<std::mutex> hold(lock);
    paused = false;
}

bool SndSlot::playing() {
    std::lock_guard<std::mutex> hold(lock);
    return busy();
}

void SndSlot::setPosition(int milliseconds) {
    std::lock_guard<std::mutex> hold(lock);
    if (voice) voice->played().seek(milliseconds);
}

void SndSlot::start(int playNumber, std::unique_ptr<SndVoice> newVoice) {
    number = playNumber;
    voice = std::make_unique<SndFader>(std::move(newVoice), fadeFrames);
    paused = false;
    held = false;
}

void SndSlot::release() {
    if (voice) endings.push_back(std::move(voice));
    forget();
}

void SndSlot::forget() {
    number = -1;
    voice.reset();
    paused = false;
    held = false;
}

int SndSlot::render(int32_t* mix, size_t frames, int gain, bool silenced) {
    int voices = 0;
    for (auto& ending : endings) {
        if (!ending->silent()) ++voices;
        if (!ending->render(mix, frames, gain, false) || ending->silent()) ending.reset();
    }
    std::erase(endings, nullptr);
    if (!voice) return voices;
    const bool heard = !paused && !held && !silenced;
    if (heard || !voice->silent()) ++voices;
    if (!voice->render(mix, frames, gain, heard)) forget();
    return voices;
}
