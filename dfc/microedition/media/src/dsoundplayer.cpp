/*
 * Loads a sound from an input stream into a source and plays it through DManager's speaker on a
 * channel. The player moves through the states UNREALIZED, REALIZED, PREFETCHED and STARTED, and
 * CLOSED ends it for good. The stored channel number ties a play to the channel DManager holds,
 * and -1 means there is none. stop keeps the channel paused or forgets it, depending on resumes(),
 * so that start can either resume the play or begin it again.
 */
#include "dsoundplayer.h"
#include "dmanager.h"
#include "dmediaexception.h"

namespace dfc::microedition::media {

using lang::DbyteArray;
using lang::DbyteArrayPtr;

DSoundPlayer::~DSoundPlayer() { close(); }

// Calling this a second time does nothing. Calling it on a closed player throws. Once the data is
// loaded, the stream is let go.
void DSoundPlayer::realize() {
    if (state == CLOSED) DFC_THROW(lang::DIllegalStateException);
    if (state != UNREALIZED) return;
    DbyteArrayPtr data;
    int count = 0;
    // Memory that runs out is no fault of the data: std::bad_alloc passes as it is.
    try {
        // The array is sized from available(), so only what the stream says it holds at this
        // moment is read.
        data = new DbyteArray(stream->available());
        count = stream->read(data);
    } catch (lang::DExceptionPtr&) {
        DFC_THROW(DMediaException);
    }
    // Only the bytes the stream gave are handed over. The library's reason names the data's fault.
    if (const int loaded = source().load(data->data, size_t(count > 0 ? count : 0)); loaded != SND_OK) {
        const lang::DStringPtr why = new lang::DString(source().error().c_str());
        if (loaded == SND_UNSUPPORTED) throw DMediaFormatExceptionPtr(new DMediaFormatException(why));
        throw DMediaExceptionPtr(new DMediaException(why));
    }
    // The loaded data now lives in the source, and the REALIZED state stops this method from
    // reading the stream again.
    stream = nullptr;
    state = REALIZED;
}

void DSoundPlayer::prefetch() {
    if (state == CLOSED) DFC_THROW(lang::DIllegalStateException);
    // This can throw on data that cannot be loaded. In that case the state stays UNREALIZED and is
    // not moved forward.
    if (state == UNREALIZED) realize();
    if (state == REALIZED) state = PREFETCHED;
}

void DSoundPlayer::start() {
    if (state == CLOSED) DFC_THROW(lang::DIllegalStateException);
    // Starting a player that is already started plays the sound again. Unless overlaps() answers
    // true, the earlier play is stopped first so that two copies do not sound together.
    if (state == STARTED) {
        if (!overlaps())
            if (sndChannel* earlier = DManager::channel(channel); earlier && earlier->playing()) earlier->stop();
        channel = play(*DManager::speaker());
        return;
    }
    if (state != PREFETCHED) {
        realize();
        prefetch();
        // This is a guard for the case where realize or prefetch did not reach PREFETCHED.
        if (state != PREFETCHED) return;
    }
    // A paused play goes on; one that has ended meanwhile is played afresh.
    sndChannel* paused = channel >= 0 ? DManager::channel(channel) : nullptr;
    if (paused) paused->resume();
    else channel = play(*DManager::speaker());
    // If play answers SND_NOT_PLAYED, the state stays where it was, so the player is not reported
    // as started.
    if (channel != SND_NOT_PLAYED) state = STARTED;
}

void DSoundPlayer::stop() {
    if (state != STARTED || channel < 0) return;
    sndChannel* playing = DManager::channel(channel);
    // When resumes() is true, the channel is paused and its number is kept so start can resume it.
    // Otherwise the play is stopped and the number is dropped so the next start begins from the
    // top.
    if (resumes()) {
        if (playing) playing->pause();
    } else {
        if (playing) playing->stop();
        channel = -1;
    }
    state = PREFETCHED;
}

void DSoundPlayer::close() {
    if (state == CLOSED) return;
    // The state is set to CLOSED first, so this method does nothing when called again. The
    // destructor relies on that.
    state = CLOSED;
    if (channel < 0) return;
    if (sndChannel* playing = DManager::channel(channel)) playing->stop();
    channel = -1;
}

// Only a count of -1, meaning endless, turns looping on. Any other count, such as 1 or 5, turns it
// off.
void DSoundPlayer::setLoopCount(int count) { source().loop(count == -1); }

int64_t DSoundPlayer::setMediaTime(int time) {
    // Only a seek to the start works, meaning a time of zero or less, and only while a channel
    // number is held. Anything else answers TIME_UNKNOWN.
    if (time > 0 || channel < 0) return TIME_UNKNOWN;
    sndChannel* playing = DManager::channel(channel);
    if (!playing) return 0;
    // A started play is moved back to position 0. A paused or stopped one is stopped and
    // forgotten, so the next start plays it afresh from the beginning.
    if (state == STARTED) {
        playing->setPosition(0);
    } else {
        playing->stop();
        channel = -1;
    }
    return 0;
}

}  // namespace dfc::microedition::media
