/*
 * sndSpeaker owns a SndMixer, opens it for 16-bit stereo with a fixed set of music slots followed
 * by sound slots, and gives the mixer's render to the backend's audio output. A play builds its
 * voice outside the lock. startOnFreeSlot then claims the first idle slot of the right group and
 * returns a number that channel maps back to that slot only while that play lasts. Group, volume
 * and suspend calls change the mixer under mixer.lock, and calls that may let sound go on call
 * wake after the lock is released.
 */
#include <xmp.h>
#include <atomic>
#include "snd_internal.h"

namespace {

constexpr unsigned slotBits = 5;
constexpr unsigned maxChannels = 1u << slotBits;

// Numbers carry a count of plays above the slot index, so a number kept after its play
// ended never reaches a later play on the same slot. Shared by every speaker.
int numberFor(size_t slot) {
    static std::atomic<unsigned> plays{0};
    // The mask keeps the count to 26 bits, so after the shift by 5 the number fits in 31 bits and
    // stays non-negative. For example, play 2 on slot 3 gives 2 << 5 | 3 = 67.
    unsigned play = plays.fetch_add(1) & ((1u << (31 - slotBits)) - 1);
    return int(play << slotBits | unsigned(slot));
}

}  // namespace

sndSpeaker::sndSpeaker() : mixer(std::make_unique<SndMixer>()) {}

sndSpeaker::~sndSpeaker() { close(); }

int sndSpeaker::open(unsigned rate, unsigned bits, bool stereo, unsigned musicChannels, unsigned soundChannels) {
    auto refuse = [this](int result, const std::string& why) {
        failure = "sound output: " + why;
        return result;
    };
    if (mixer->open) return refuse(SND_ALREADY_OPEN, "open already");
    if (bits != 16 || !stereo) return refuse(SND_BAD_SETTINGS, "16-bit stereo only");
    if (rate < XMP_MIN_SRATE || rate > XMP_MAX_SRATE)
        return refuse(SND_BAD_SETTINGS, "a rate of " + std::to_string(rate));
    // The check is written as a subtraction so the sum cannot overflow. At most 32 slots in all
    // keeps every slot index within the 5 low bits of a number.
    if (musicChannels > maxChannels || soundChannels > maxChannels - musicChannels)
        return refuse(SND_BAD_SETTINGS, "more than " + std::to_string(maxChannels) + " channels");
    {
        std::lock_guard<std::mutex> hold(mixer->lock);
        for (unsigned i = 0; i < musicChannels + soundChannels; ++i)
            mixer->slots.push_back(std::make_unique<SndSlot>(*mixer, i < musicChannels, fadeFramesAt(rate)));
        mixer->limiter = std::make_unique<SndLimiter>(rate);
        mixer->rate = rate;
        mixer->open = true;
        mixer->suspended = false;
    }
    // A host without sound output plays on in silence.
    mixer->output = &platform::backend();
    SndMixer* source = mixer.get();
    // The callback holds a raw pointer to the mixer; close shuts the audio before it clears the
    // slots.
    mixer->output->openAudio(rate, [source](int16_t* out, size_t frames) { return source->render(out, frames); });
    failure.clear();
    return SND_OK;
}

int sndSpeaker::close() {
    if (!mixer->open) return SND_OK;
    // The backend of a finished test may be gone; only the current one can still call the mixer.
    if (mixer->output == &platform::backend()) mixer->output->closeAudio();
    mixer->output = nullptr;
    std::lock_guard<std::mutex> hold(mixer->lock);
    mixer->slots.clear();
    mixer->open = false;
    return SND_OK;
}

void sndSpeaker::volumeMusics(unsigned volume) {
    std::lock_guard<std::mutex> hold(mixer->lock);
    mixer->musicVolume = volume;
}

void sndSpeaker::volumeSounds(unsigned volume) {
    std::lock_guard<std::mutex> hold(mixer->lock);
    mixer->soundVolume = volume;
}

unsigned sndSpeaker::volumeMusics() {
    std::lock_guard<std::mutex> hold(mixer->lock);
    return mixer->musicVolume;
}

unsigned sndSpeaker::volumeSounds() {
    std::lock_guard<std::mutex> hold(mixer->lock);
    return mixer->soundVolume;
}

namespace {

int startOnFreeSlot(SndMixer& mixer, bool music, std::unique_ptr<SndVoice> voice) {
    // A null voice plays nothing and claims no slot.
    if (!voice) return SND_NOT_PLAYED;
    int number = SND_NOT_PLAYED;
    {
        std::lock_guard<std::mutex> hold(mixer.lock);
        // The loop stops at the first slot started, since number then changes, so the voice is
        // moved out only once.
        for (size_t i = 0; i < mixer.slots.size() && number == SND_NOT_PLAYED; ++i) {
            SndSlot& slot = *mixer.slots[i];
            if (slot.music != music || slot.busy()) continue;
            slot.start(numberFor(i), std::move(voice));
            number = slot.number;
        }
    }
    if (number != SND_NOT_PLAYED) mixer.wake();
    return number;
}

}  // namespace

int sndSpeaker::playSound(sndSound* sound, unsigned) {
    if (!isOpen() || !sound || !sound->samples()) return SND_NOT_PLAYED;
    return startOnFreeSlot(*mixer, false, std::make_unique<PcmVoice>(sound->samples(), mixer->rate, sound->looping()));
}

// The module player is made before the lock is taken: loading takes a while.
int sndSpeaker::playMusic(sndMusic* music, unsigned) {
    if (!isOpen() || !music || !music->module()) return SND_NOT_PLAYED;
    return startOnFreeSlot(*mixer, true, ModuleVoice::create(*music->module(), mixer->rate, music->looping()));
}

sndChannel* sndSpeaker::channel(int number) {
    std::lock_guard<std::mutex> hold(mixer->lock);
    // This also covers the -1 that forget gives an idle slot, so an idle slot never matches.
    if (number < 0) return nullptr;
    // The low 5 bits pick the slot, and the full number must still match. A kept 67 finds slot 3,
    // but if slot 3 now holds a later play such as 99, the result is null.
    size_t slot = size_t(number) & (maxChannels - 1);
    if (slot >= mixer->slots.size() || mixer->slots[slot]->number != number) return nullptr;
    return mixer->slots[slot].get();
}

namespace {

template <class Action>
void forGroup(SndMixer& mixer, bool music, Action action) {
    std::lock_guard<std::mutex> hold(mixer.lock);
    for (auto& slot : mixer.slots)
        if (slot->music == music && slot->busy()) action(*slot);
}

void unpauseGroup(SndMixer& mixer, bool music) {
    forGroup(mixer, music, [](SndSlot& s) { s.held = false; });
    mixer.wake();
}

}  // namespace

// Stopped voices go to endings and are still rendered there.
void sndSpeaker::stopSounds() { forGroup(*mixer, false, [](SndSlot& s) { s.release(); }); }
void sndSpeaker::stopMusics() { forGroup(*mixer, true, [](SndSlot& s) { s.release(); }); }
// A group pause sets held, which is kept apart from the slot's own paused flag; unpausing a group
// clears only held.
void sndSpeaker::pauseSounds() { forGroup(*mixer, false, [](SndSlot& s) { s.held = true; }); }
void sndSpeaker::pauseMusics() { forGroup(*mixer, true, [](SndSlot& s) { s.held = true; }); }
void sndSpeaker::unpauseSounds() { unpauseGroup(*mixer, false); }
void sndSpeaker::unpauseMusics() { unpauseGroup(*mixer, true); }

void sndSpeaker::suspend() {
    std::lock_guard<std::mutex> hold(mixer->lock);
    // Suspend has no effect on a mixer that is not open.
    if (mixer->open) mixer->suspended = true;
}

void sndSpeaker::resume() {
    {
        std::lock_guard<std::mutex> hold(mixer->lock);
        mixer->suspended = false;
    }
    mixer->wake();
}

bool sndSpeaker::isOpen() const {
    std::lock_guard<std::mutex> hold(mixer->lock);
    return mixer->open;
}
