/*
 * Binds the two Sound levels to two saved options: load reads both keys within the level range and
 * hands them to Sound, and step advances one kind, applies it to the speaker, saves it and returns
 * its menu label.
 */
#include "soundoptions.h"
#include <iterator>
#include <utility>
#include "gamemenu.h"
#include "options.h"
#include "sound.h"

using dfc::lang::DStringPtr;

namespace {

// Four levels, 0 to 3, taken from the size of Sound::levelVolumes, so both the load range and the
// wrap in step follow that table.
constexpr int levelCount = int(std::size(Sound::levelVolumes));
constexpr Options::Range levels{0, levelCount - 1};

int levelOf(SoundOptions::Kind kind) {
    return kind == SoundOptions::music ? Sound::getMusicLevel() : Sound::getSoundLevel();
}

DStringPtr labelOf(SoundOptions::Kind kind, int level) {
    return kind == SoundOptions::music ? GameMenu::musicOptionLabel(level) : GameMenu::soundOptionLabel(level);
}

}  // namespace

SoundOptions::SoundOptions(const DStringPtr& gameId)
    : effectsKey(gameId + u"sfx_level"), musicKey(gameId + u"music_level") {}

SoundOptions::SoundOptions(DStringPtr effects, DStringPtr musicLevel)
    : effectsKey(std::move(effects)), musicKey(std::move(musicLevel)) {}

void SoundOptions::load() const {
    Sound::setSoundLevel(Options::load(effectsKey, defaultLevel, levels));
    Sound::setMusicLevel(Options::load(musicKey, defaultLevel, levels));
}

// A level the speaker cannot name (-1) steps to 0 as well.
DStringPtr SoundOptions::step(Kind kind) const {
    // Level 1 gives 2, and level 3 gives (3 + 1) % 4 = 0.
    const int level = (levelOf(kind) + 1) % levelCount;
    if (kind == music) {
        Sound::setMusicLevel(level);
        Options::save(musicKey, level);
    } else {
        Sound::setSoundLevel(level);
        Options::save(effectsKey, level);
    }
    return labelOf(kind, level);
}

DStringPtr SoundOptions::label(Kind kind) { return labelOf(kind, levelOf(kind)); }
