// A MOD music module: checked, loaded, then played for a moment.
// Seeds: *.mod
// Timeout: 20 s
#include "ce_snd.h"
#include "dmanager.h"
#include "fuzz_app.h"
#include "fuzz_target.h"

namespace {

bool playModule(const uint8_t* data, size_t size) {
    sndMusic music;
    if (music.load(data, size) != SND_OK) return false;
    sndSpeaker& speaker = *dfc::microedition::media::DManager::speaker();
    speaker.playMusic(&music, 0x10000000);
    fuzz::device().takeAudio(2048);
    speaker.stopMusics();
    return true;
}

const fuzz::Target target("mod", playModule);

}  // namespace
