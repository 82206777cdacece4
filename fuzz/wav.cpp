// A WAV sound effect: loaded, then played and resampled to the output rate.
// Seeds: *.wav
// Timeout: 20 s
#include "ce_snd.h"
#include "dmanager.h"
#include "fuzz_app.h"
#include "fuzz_target.h"

namespace {

bool playSound(const uint8_t* data, size_t size) {
    sndSound sound;
    if (sound.load(data, size) != SND_OK) return false;
    sndSpeaker& speaker = *dfc::microedition::media::DManager::speaker();
    speaker.playSound(&sound, 0x10000000);
    fuzz::device().takeAudio(2048);
    speaker.stopSounds();
    return true;
}

const fuzz::Target target("wav", playSound);

}  // namespace
