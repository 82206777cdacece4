/*
 * Keeps one shared table of prefetched players, indexed by sound number, along with the player
 * started last. loadSounds fills the table through loadSound, which tries a name's WAV file and
 * then its MOD file through makePlayer and logs why neither could be made. play hands a player to
 * start, which skips effects while effectsOn is false and records the player it started. The stop
 * methods rewind players, while pause and resume act on the speaker alone. Levels 0 to 3 map to
 * speaker volumes through levelVolumes and back.
 */
#include "sound.h"
#include <new>
#include "damagelog.h"
#include "ddamageddataexception.h"
#include "dexception.h"
#include "dfailurereason.h"
#include "dioexception.h"
#include "dmanager.h"
#include "dmediaexception.h"
#include "gamelib.h"

using dfc::io::DDamagedDataException;
using dfc::io::DFileNotFoundExceptionPtr;
using dfc::io::DIOExceptionPtr;
using dfc::lang::DExceptionPtr;
using dfc::lang::DFailureReason;
using dfc::lang::DStringArray;
using dfc::lang::DStringArrayPtr;
using dfc::lang::DStringPtr;
using dfc::microedition::media::DManager;
using dfc::microedition::media::DMediaFormatExceptionPtr;
using dfc::microedition::media::DPlayer;
using dfc::microedition::media::DPlayerArray;
using dfc::microedition::media::DPlayerArrayPtr;
using dfc::microedition::media::DPlayerPtr;

DPlayerArrayPtr Sound::soundTable;
DPlayerPtr Sound::currentPlayer;
// Read by start for each player it starts; play overwrites it before every start.
int32_t Sound::loopCount = 1;
// Set only by setSoundLevel and checked only when a sound starts, so an effect already playing is
// not stopped by it.
bool Sound::effectsOn = true;

namespace {

// Given to the player as its content type, and compared in isEffect to tell an effect from music.
const char16_t* const wavType = u"audio/x-wav";
const char16_t* const modType = u"audio/mod";

bool isEffect(const DPlayerPtr& player) { return player->getContentType() == wavType; }

}  // namespace

void Sound::loadSounds(const DStringArrayPtr& names) {
    // Rewinds the old players before the table that holds them is dropped; currentPlayer is
    // cleared as well, so isPlaying cannot report a player of the old table.
    stopAll();
    soundTable = nullptr;
    currentPlayer = nullptr;
    soundTable = new DPlayerArray(names->length);
    // An entry stays null when loadSound fails, and play and stop pass over null entries.
    for (int i = 0; i < names->length; ++i) soundTable[i] = loadSound(names[i]);
}

void Sound::loadSounds(const char16_t* const* names, int count) {
    DStringArrayPtr table = new DStringArray(count);
    for (int i = 0; i < count; ++i) table[i] = DStringPtr(names[i]);
    loadSounds(table);
}

DPlayerPtr Sound::loadSound(const DStringPtr& name) {
    const DStringPtr wav = name + u".wav", mod = name + u".mod";
    DStringPtr why;
    // why keeps the reason of the last attempt that set one, so a damaged MOD replaces the reason
    // of a damaged WAV; when both files are only missing, no reason is set.
    if (DPlayerPtr player = makePlayer(wav, wavType, why)) return player;
    if (DPlayerPtr player = makePlayer(mod, modType, why)) return player;
    // Neither file exists, so the reason names both archive entries as missing.
    if (!why) why = DDamagedDataException::missingReason({GameLib::servingEntry(wav), GameLib::servingEntry(mod)});
    // A fault many sounds share, a coder of the archive's say, is named with the first of them.
    DamageLog::name(why, u"Sound: cannot load " + wav + u" or " + mod + u": " + why);
    return nullptr;
}

DPlayerPtr Sound::makePlayer(const DStringPtr& file, const DStringPtr& type, DStringPtr& why) {
    try {
        DPlayerPtr player = DManager::createPlayer(GameLib::tryResource(file), type);
        // Prefetching inside the try means a failure to prepare the player is caught here with the
        // others, not at its first start.
        player->prefetch();
        return player;
    } catch (DFileNotFoundExceptionPtr&) {
        // Only tried: the sound may be the other kind.
    } catch (DIOExceptionPtr& damaged) {
        why = DFailureReason::of(damaged);
    } catch (DMediaFormatExceptionPtr& unplayable) {
        why = u"the sound " + GameLib::servingEntry(file) + u" is " + unplayable->getMessage();
    } catch (DExceptionPtr&) {
        why = u"the sound " + GameLib::servingEntry(file) + u" is damaged: it does not play";
    } catch (std::bad_alloc& e) {
        // No fault of the data: the game goes on without this sound, as without a damaged one.
        why = DFailureReason::of(e);
    }
    return nullptr;
}

void Sound::play(int n, int loops) {
    DPlayerPtr player = soundTable[n];
    if (!player) return;
    loopCount = loops;
    start(player);
}

bool Sound::start(const DPlayerPtr& player) {
    // Returns without touching the player or currentPlayer, so the sound started last stays
    // current.
    if (isEffect(player) && !effectsOn) return false;
    player->setLoopCount(loopCount);
    player->start();
    // Only a player that was started becomes current; stopCurrent and isPlaying act on it.
    currentPlayer = player;
    return true;
}

// Asks what is heard: a WAV player stays started after its sound ends, and a loop stopped
// from outside is no longer heard.
bool Sound::isPlaying() { return currentPlayer && currentPlayer->isHeard(); }

void Sound::rewind(const DPlayerPtr& player) {
    // Stopping alone keeps the media position; setting it to 0 makes the next start play from the
    // beginning.
    player->stop();
    player->setMediaTime(0);
}

void Sound::stop(int n) {
    // A number out of range, or a table not yet loaded, is ignored.
    if (!soundTable || n < 0 || n >= soundTable->length) return;
    if (DPlayerPtr player = soundTable[n]) rewind(player);
}

void Sound::stopCurrent() {
    if (!currentPlayer) return;
    // Only a started player is rewound, but currentPlayer is cleared either way, so isPlaying then
    // returns false.
    if (currentPlayer->getState() == DPlayer::STARTED) rewind(currentPlayer);
    currentPlayer = nullptr;
}

void Sound::stopAll() {
    if (soundTable)
        for (int i = 0; i < soundTable->length; ++i)
            if (DPlayerPtr player = soundTable[i]) rewind(player);
    sndSpeaker* speaker = DManager::speaker();
    speaker->stopSounds();
    speaker->stopMusics();
}

// Only the speaker's channels are called, not any player of the table.
void Sound::pauseAll() {
    sndSpeaker* speaker = DManager::speaker();
    speaker->pauseSounds();
    speaker->pauseMusics();
}

void Sound::resumeAll() {
    sndSpeaker* speaker = DManager::speaker();
    speaker->unpauseSounds();
    speaker->unpauseMusics();
}

void Sound::release() {
    stopAll();
    soundTable = nullptr;
}

bool Sound::volumeOf(int level, unsigned* volume) {
    // Level 2 gives levelVolumes[2], which is 42; a negative level or one above 3 leaves *volume
    // unset and returns false.
    if (level < 0 || level > 3) return false;
    *volume = unsigned(levelVolumes[level]);
    return true;
}

int Sound::levelOf(unsigned volume) {
    // The inverse of volumeOf by ranges: 0 gives 0, 1 to 21 give 1, 22 to 42 give 2, and 43 to 64
    // give 3, so each level's own volume reads back as that level; anything above 64 gives -1.
    if (volume == 0) return 0;
    if (volume < 22) return 1;
    if (volume < 43) return 2;
    if (volume <= 64) return 3;
    return -1;
}

void Sound::setSoundLevel(int level) {
    // effectsOn follows the level even when volumeOf rejects it: level 5 turns effects on but
    // leaves the volume unchanged.
    effectsOn = level != 0;
    unsigned volume;
    if (volumeOf(level, &volume)) DManager::speaker()->volumeSounds(volume);
}

// The level is read back from the speaker, so a volume set elsewhere is reported as the level of
// its range, or -1 above 64.
int Sound::getSoundLevel() { return levelOf(DManager::speaker()->volumeSounds()); }

void Sound::setMusicLevel(int level) {
    unsigned volume;
    if (volumeOf(level, &volume)) DManager::speaker()->volumeMusics(volume);
}

int Sound::getMusicLevel() { return levelOf(DManager::speaker()->volumeMusics()); }
