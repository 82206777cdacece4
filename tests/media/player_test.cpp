/*
 * Tests the media players made by DManager::createPlayer: which content types give a player, the
 * life cycle of states, and the calls each kind makes to the sound library. The Players fixture
 * records those calls as strings such as "playSound 0x10000000 once -> 0", whose last number is
 * the channel. A WAV player begins a new play on each start, while a MOD player pauses and resumes
 * one music channel, and the recorded cases fix each place where they differ. Failures to load
 * must report a reason in the user's terms. The PlayersHeard fixture plays through the real mixer
 * and checks the headless output for sound or silence.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include "byte_arrays.h"
#include "dbytearrayinputstream.h"
#include "dfailurereason.h"
#include "dioexception.h"
#include "dmanager.h"
#include "dmediaexception.h"
#include "dplayer.h"
#include "headless_test.h"
#include "recording_speaker.h"
#include "sound_files.h"
#include "text.h"

using dfc::io::DByteArrayInputStream;
using dfc::io::DInputStream;
using dfc::io::DInputStreamPtr;
using dfc::lang::DExceptionPtr;
using dfc::lang::DFailureReason;
using dfc::lang::DIllegalArgumentExceptionPtr;
using dfc::lang::DIllegalStateExceptionPtr;
using dfc::lang::DStringPtr;
using dfc::microedition::media::DManager;
using dfc::microedition::media::DMediaExceptionPtr;
using dfc::microedition::media::DMediaFormatException;
using dfc::microedition::media::DPlayer;
using dfc::microedition::media::DPlayerPtr;

namespace {

using Calls = std::vector<std::string>;

// Each call gives a new stream, so players never share a read position.
DInputStreamPtr streamOf(const std::vector<uint8_t>& bytes) {
    return new DByteArrayInputStream(bytesOf(std::string(bytes.begin(), bytes.end())));
}

const std::vector<uint8_t>& wav() {
    // Built once on first use and shared by every test; its 4400 samples are all 1000, so the
    // sound is never silent while it plays.
    static const std::vector<uint8_t> bytes = makeWav({44000, 1, 16}, std::vector<int16_t>(4400, 1000));
    return bytes;
}

const std::vector<uint8_t>& mod() {
    static const std::vector<uint8_t> bytes = makeMod(false);
    return bytes;
}

class Players : public RecordedSound {
protected:
    // Takes the log after creating the player, so each case's expected calls start from an empty
    // log.
    DPlayerPtr player(const char16_t* type) {
        // Only the exact type "audio/mod" gets the module bytes; every other type gets the WAV
        // bytes.
        DPlayerPtr made = DManager::createPlayer(streamOf(type == std::u16string(u"audio/mod") ? mod() : wav()), type);
        speakerLog().take();  // the device's opening
        return made;
    }
};

// Matching is exact and case-sensitive: "audio/X-WAV", "audio/wav" and the empty type give no
// player and throw nothing, while a null type throws a media exception and a null stream an
// illegal argument.
TEST_F(Players, TheTypeChoosesThePlayerExactly) {
    struct Case {
        const char16_t* type;
        const char* made;  // content type, or null for no player
    };
    for (Case c : {Case{u"audio/x-wav", "audio/x-wav"}, Case{u"audio/mod", "audio/mod"}, Case{u"audio/X-WAV", nullptr},
                   Case{u"audio/wav", nullptr}, Case{u"", nullptr}}) {
        DPlayerPtr made = DManager::createPlayer(streamOf(wav()), c.type);
        if (c.made) {
            ASSERT_TRUE(made) << narrow(DStringPtr(c.type));
            EXPECT_EQ(c.made, narrow(made->getContentType()));
            // A newly made player starts unrealized.
            EXPECT_EQ(DPlayer::UNREALIZED, made->getState());
        } else {
            EXPECT_FALSE(made) << narrow(DStringPtr(c.type));
        }
    }
    // Creating players has opened the sound device.
    EXPECT_TRUE(DManager::isSoundOpen());
    EXPECT_THROW(DManager::createPlayer(DInputStreamPtr(), u"audio/mod"), DIllegalArgumentExceptionPtr);
    EXPECT_THROW(DManager::createPlayer(streamOf(wav()), DStringPtr()), DMediaExceptionPtr);
}

// After close, realize, prefetch and start throw, while close, stop and setLoopCount are accepted
// without leaving the closed state, and every time reports unknown.
TEST_F(Players, StatesFollowTheLifeCycle) {
    for (const char16_t* type : {u"audio/x-wav", u"audio/mod"}) {
        DPlayerPtr p = player(type);
        p->realize();
        EXPECT_EQ(DPlayer::REALIZED, p->getState());
        p->prefetch();
        EXPECT_EQ(DPlayer::PREFETCHED, p->getState());
        p->start();
        EXPECT_EQ(DPlayer::STARTED, p->getState());
        p->stop();
        EXPECT_EQ(DPlayer::PREFETCHED, p->getState());
        p->close();
        EXPECT_EQ(DPlayer::CLOSED, p->getState());
        EXPECT_THROW(p->start(), DIllegalStateExceptionPtr);
        EXPECT_THROW(p->realize(), DIllegalStateExceptionPtr);
        EXPECT_THROW(p->prefetch(), DIllegalStateExceptionPtr);
        p->close();
        p->stop();
        p->setLoopCount(-1);
        EXPECT_EQ(DPlayer::TIME_UNKNOWN, p->setMediaTime(0));
        EXPECT_EQ(DPlayer::CLOSED, p->getState());
        EXPECT_EQ(DPlayer::TIME_UNKNOWN, p->getDuration());
        EXPECT_EQ(DPlayer::TIME_UNKNOWN, p->getMediaTime());
    }
}

// What the sound library is asked, for each kind of player, in the situations where they differ.
TEST_F(Players, WavAndModDifferAsDocumented) {
    // act is a plain function pointer, so each case's lambda must capture nothing; the expected
    // strings are the speaker's log lines.
    struct Case {
        const char* situation;
        const char16_t* type;
        void (*act)(DPlayerPtr&);
        Calls expected;
    };
    // A WAV start while playing adds a play on channel 1 and leaves channel 0 sounding, while a
    // MOD start stops channel 0 first. After a stop, a WAV plays afresh but a MOD pauses and
    // resumes channel 0. A loop count of -1 loops a WAV, but a count of 3 plays a MOD once.
    // Rewinding to 0 returns 0 and repositions a playing MOD channel, while on a WAV player a time
    // of 5 returns -1 and makes no call.
    const Case cases[] = {
        {"start on a new player",
         u"audio/x-wav",
         [](DPlayerPtr& p) { p->start(); },
         {"playSound 0x10000000 once -> 0"}},
        {"start on a new player", u"audio/mod", [](DPlayerPtr& p) { p->start(); }, {"playMusic 0x10000000 once -> 0"}},
        {"start while playing",
         u"audio/x-wav",
         [](DPlayerPtr& p) {
             p->start();
             p->start();
         },
         {"playSound 0x10000000 once -> 0", "playSound 0x10000000 once -> 1"}},
        {"start while playing",
         u"audio/mod",
         [](DPlayerPtr& p) {
             p->start();
             p->start();
         },
         {"playMusic 0x10000000 once -> 0", "channel 0 stop", "playMusic 0x10000000 once -> 1"}},
        {"stop, then start",
         u"audio/x-wav",
         [](DPlayerPtr& p) {
             p->start();
             p->stop();
             p->start();
         },
         {"playSound 0x10000000 once -> 0", "channel 0 stop", "playSound 0x10000000 once -> 1"}},
        {"stop, then start",
         u"audio/mod",
         [](DPlayerPtr& p) {
             p->start();
             p->stop();
             p->start();
         },
         {"playMusic 0x10000000 once -> 0", "channel 0 pause", "channel 0 resume"}},
        {"loop for ever",
         u"audio/x-wav",
         [](DPlayerPtr& p) {
             p->setLoopCount(-1);
             p->start();
         },
         {"playSound 0x10000000 loop -> 0"}},
        {"a count of 3 plays once",
         u"audio/mod",
         [](DPlayerPtr& p) {
             p->setLoopCount(3);
             p->start();
         },
         {"playMusic 0x10000000 once -> 0"}},
        {"rewind while playing",
         u"audio/mod",
         [](DPlayerPtr& p) {
             p->start();
             EXPECT_EQ(0, p->setMediaTime(0));
         },
         {"playMusic 0x10000000 once -> 0", "channel 0 position 0"}},
        {"only 0 is a media time",
         u"audio/x-wav",
         [](DPlayerPtr& p) {
             p->start();
             EXPECT_EQ(-1, p->setMediaTime(5));
         },
         {"playSound 0x10000000 once -> 0"}},
        {"rewind while stopped forgets the channel",
         u"audio/mod",
         [](DPlayerPtr& p) {
             p->start();
             p->stop();
             // Rewinding a stopped MOD stops its paused channel, so the next start is a new play
             // on channel 1.
             EXPECT_EQ(0, p->setMediaTime(0));
             p->start();
         },
         {"playMusic 0x10000000 once -> 0", "channel 0 pause", "channel 0 stop", "playMusic 0x10000000 once -> 1"}},
        {"close stops the play",
         u"audio/mod",
         [](DPlayerPtr& p) {
             p->start();
             p->close();
             p->close();
         },
         {"playMusic 0x10000000 once -> 0", "channel 0 stop"}},
        {"the last release closes",
         u"audio/x-wav",
         [](DPlayerPtr& p) {
             p->start();
             // Dropping the only reference closes the player, which stops its channel.
             p = nullptr;
         },
         {"playSound 0x10000000 once -> 0", "channel 0 stop"}},
        {"a paused play that has gone is played afresh",
         u"audio/mod",
         [](DPlayerPtr& p) {
             p->start();
             p->stop();
             // Clearing the speaker's channels makes the paused play vanish, so the next start
             // must play afresh instead of resuming.
             RecordingSpeaker::last->channels.clear();
             p->start();
         },
         {"playMusic 0x10000000 once -> 0", "channel 0 pause", "playMusic 0x10000000 once -> 1"}},
    };
    for (const Case& c : cases) {
        DPlayerPtr p = player(c.type);
        c.act(p);
        // take returns the calls made so far and empties the log.
        EXPECT_EQ(c.expected, speakerLog().take()) << c.situation << " (" << narrow(DStringPtr(c.type)) << ")";
        p = nullptr;
        DManager::closeSound();  // the next case numbers its channels from 0 again
    }
}

// Heard means started and its last play still sounding: not a WAV player whose sound has ended
// (it stays started), nor a MOD player stopped (its channel only paused), nor the base.
TEST_F(Players, HeardWhileItsLastPlaySounds) {
    for (const char16_t* type : {u"audio/x-wav", u"audio/mod"}) {
        SCOPED_TRACE(narrow(DStringPtr(type)));
        DPlayerPtr p = player(type);
        EXPECT_FALSE(p->isHeard());
        p->start();
        EXPECT_TRUE(p->isHeard());
        RecordingSpeaker::last->channels.at(0)->isPlaying = false;  // played to its end
        // The play has ended without a stop: the player is not heard, yet its state stays STARTED.
        EXPECT_FALSE(p->isHeard());
        EXPECT_EQ(DPlayer::STARTED, p->getState());
        // Starting again begins a new play, which is heard.
        p->start();
        EXPECT_TRUE(p->isHeard());
        p->stop();
        EXPECT_FALSE(p->isHeard());
        DManager::closeSound();  // the next type numbers its channels from 0 again
    }
}

TEST_F(Players, APlayTheLibraryRefusesLeavesThePlayerPrefetched) {
    DPlayerPtr p = player(u"audio/x-wav");
    // With plays refused, start still realizes and prefetches the player but leaves it PREFETCHED;
    // a later start with plays allowed succeeds, and because the refused play took no channel, the
    // next one gets channel 0.
    speakerLog().refusePlays = true;
    p->start();
    EXPECT_EQ(DPlayer::PREFETCHED, p->getState());
    speakerLog().refusePlays = false;
    p->start();
    EXPECT_EQ(DPlayer::STARTED, p->getState());
    EXPECT_EQ((Calls{"playSound 0x10000000 once -> refused", "playSound 0x10000000 once -> 0"}), speakerLog().take());
}

// A stream whose every read fails.
class BrokenStream : public DInputStream {
public:
    // available throws an IO exception, read reports the end at once, and skip moves nothing.
    int available() override { DFC_THROW(dfc::io::DIOException); }
    int read() override { return -1; }
    int64_t skip(int64_t) override { return 0; }
};

// Told in the user's terms: the library's reason for the data, or, for a stream that fails,
// what went wrong, never the source that threw. Data of an encoding the library does not play is
// a format exception of its own, its reason the encoding and what to save instead.
TEST_F(Players, DataThatCannotBeLoadedFailsRealizeWithAMediaException) {
    // The first 100 bytes of the WAV, and a copy whose byte 34, which holds the bits per sample in
    // the standard WAV header, is set to 24.
    std::vector<uint8_t> cut(wav().begin(), wav().begin() + 100);
    std::vector<uint8_t> deep = wav();
    deep[34] = 24;
    struct Case {
        const char* name;
        DInputStreamPtr stream;
        const char16_t* type;
        const char* reason;
        bool unsupported;
    };
    const Case cases[] = {
        {"a cut WAV", streamOf(cut), u"audio/x-wav", "truncated", false},
        {"a 24-bit WAV", streamOf(deep), u"audio/x-wav", "24-bit PCM: save it as 8- or 16-bit PCM", true},
        {"a WAV as music", streamOf(wav()), u"audio/mod",
         "no 31-instrument module: save it as a 4-channel module (\"M.K.\")", true},
        {"no bytes", streamOf({}), u"audio/x-wav", "header", false},
        {"a failing stream", new BrokenStream(), u"audio/mod", "an error inside the program", false},
    };
    for (const Case& c : cases) {
        // A player is made even for data that cannot load; the failure comes only when start
        // realizes it.
        DPlayerPtr p = DManager::createPlayer(c.stream, c.type);
        try {
            p->start();
            ADD_FAILURE() << c.name << " started";
        } catch (DMediaExceptionPtr& e) {
            const std::string told = narrow(DFailureReason::of(e));
            // The reason must contain the expected words and must not name a .cpp source file.
            EXPECT_NE(told.find(c.reason), std::string::npos) << c.name << ": " << told;
            EXPECT_EQ(told.find(".cpp"), std::string::npos) << c.name << ": " << told;
            // Only data in an encoding the library does not play is a format exception; a cut
            // file, empty data or a failing stream gives a plain media exception.
            EXPECT_EQ(c.unsupported, dynamic_cast<DMediaFormatException*>(e.get()) != nullptr) << c.name;
        }
        // A failed load leaves the player unrealized.
        EXPECT_EQ(DPlayer::UNREALIZED, p->getState()) << c.name;
    }
}

TEST_F(Players, TheBaseReportsClosedAndCannotSeek) {
    class Bare : public DPlayer {
    public:
        Bare() : DPlayer(0, DInputStreamPtr()) {}
    };
    DPlayerPtr p = new Bare();
    // The base player reports closed, has no content type, and refuses any seek with a media
    // exception.
    EXPECT_EQ(DPlayer::CLOSED, p->getState());
    EXPECT_FALSE(p->getContentType());
    EXPECT_THROW(p->setMediaTime(0), DMediaExceptionPtr);
}

// The players on the real mixer, heard through the headless sink.
class PlayersHeard : public HeadlessTest {
protected:
    void TearDown() override {
        // Closes the sound before the headless fixture's own teardown.
        DManager::closeSound();
        HeadlessTest::TearDown();
    }

    bool silent(size_t frames) {
        // Takes that many frames of output from the headless device and returns true only if every
        // sample is zero.
        std::vector<int16_t> out = device->takeAudio(frames);
        return std::all_of(out.begin(), out.end(), [](int16_t s) { return s == 0; });
    }
};

TEST_F(PlayersHeard, AStaleChannelNeverReachesANewerPlay) {
    // A two-sample sound: it is heard in the first two frames and is silent over the next ten.
    DPlayerPtr blip = DManager::createPlayer(streamOf(makeWav({44000, 1, 16}, {1000, 1000})), u"audio/x-wav");
    blip->start();
    EXPECT_FALSE(silent(2));
    EXPECT_TRUE(silent(10));  // ended; its channel is free for the next play

    DPlayerPtr tone = DManager::createPlayer(streamOf(wav()), u"audio/x-wav");
    tone->setLoopCount(-1);
    tone->start();
    // The blip's rewind, stop and close come after the looping tone has started, perhaps on the
    // channel the blip used, and the tone must keep sounding through all of them.
    blip->setMediaTime(0);
    blip->stop();
    blip->close();
    EXPECT_FALSE(silent(100));
}

TEST_F(PlayersHeard, MusicPlaysPausesAndResumes) {
    DPlayerPtr music = DManager::createPlayer(streamOf(mod()), u"audio/mod");
    // Music volume is set to 64 before the start.
    DManager::speaker()->volumeMusics(64);
    music->start();
    EXPECT_FALSE(silent(4400));
    music->stop();
    // These frames are discarded, so the silence check begins after the fade.
    device->takeAudio(44000 / 200);  // its fade of 5 ms
    EXPECT_TRUE(silent(4400));
    music->start();
    // Starting again resumes the music, which is heard again.
    EXPECT_FALSE(silent(4400));
}

}  // namespace
