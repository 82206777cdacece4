#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "ce_snd.h"
#include "headless_test.h"
#include "sound_files.h"

namespace {

constexpr unsigned rate = 44000;
// A fade lasts 5 ms.
constexpr size_t fade = rate / 200;

class MixerTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_EQ(SND_OK, speaker.open(rate, 16, true, 4, 16));
    }
    void TearDown() override {
        speaker.close();
        HeadlessTest::TearDown();
    }

    int play(const std::vector<uint8_t>& wav, bool loop = false) {
        sounds.push_back(std::make_unique<sndSound>());
        EXPECT_EQ(SND_OK, sounds.back()->load(wav.data(), wav.size())) << sounds.back()->error();
        sounds.back()->loop(loop);
        return speaker.playSound(sounds.back().get(), 0x10000000);
    }

    std::vector<int16_t> left(size_t frames) {
        std::vector<int16_t> stereo = device->takeAudio(frames), out;
        for (size_t i = 0; i < stereo.size(); i += 2) out.push_back(stereo[i]);
        return out;
    }

    static bool silent(const std::vector<int16_t>& samples) {
        return std::all_of(samples.begin(), samples.end(), [](int16_t s) { return s == 0; });
    }

    sndSpeaker speaker;
    std::vector<std::unique_ptr<sndSound>> sounds;
};

std::vector<int16_t> constant(size_t n, int16_t value) { return std::vector<int16_t>(n, value); }

TEST_F(MixerTest, DecodesEachPcmLayoutIntoStereo) {
    struct Case {
        const char* name;
        WavFormat format;
        std::vector<int16_t> samples;
        std::vector<int16_t> expected;  // interleaved output
    };
    const Case cases[] = {
        {"16-bit mono", {rate, 1, 16}, {1000, -2000}, {1000, 1000, -2000, -2000}},
        {"16-bit stereo", {rate, 2, 16}, {1000, -2000, 3000, -4000}, {1000, -2000, 3000, -4000}},
        {"8-bit mono", {rate, 1, 8}, {2560, -32768}, {2560, 2560, -32768, -32768}},
        {"8-bit stereo", {rate, 2, 8}, {256, -256, 32512, 0}, {256, -256, 32512, 0}},
    };
    for (const Case& c : cases) {
        int number = play(makeWav(c.format, c.samples));
        ASSERT_GE(number, 0) << c.name;
        EXPECT_EQ(c.expected, device->takeAudio(2)) << c.name;
        speaker.stopSounds();
    }
}

TEST_F(MixerTest, AFullScaleSquareWaveResamplesExactly) {
    // 52 bytes: 16-bit mono at 22050 Hz, each step from one end of the range to the other.
    const std::vector<uint8_t> wav = makeWav({22050, 1, 16}, {-32768, 32767, -32768, 32767});
    ASSERT_EQ(wav.size(), 52u);
    ASSERT_GE(play(wav), 0);
    // Each output frame lies on the straight line between its two source frames.
    EXPECT_EQ((std::vector<int16_t>{-32768, 73, 32619, -224, -32472, 371}), left(6));
}

TEST_F(MixerTest, AOneShotEndsAndFreesItsChannel) {
    // Half the output rate: every source frame lasts two output frames, the second halfway to the next.
    int number = play(makeWav({rate / 2, 1, 16}, {0, 1000, 2000, 3000}));
    ASSERT_GE(number, 0);
    EXPECT_EQ((std::vector<int16_t>{0, 500, 1000, 1500, 2000, 2500, 3000, 3000}), left(8));
    EXPECT_FALSE(speaker.channel(number));
    EXPECT_TRUE(silent(left(4)));

    // All sixteen sound channels come free again once their plays end.
    std::vector<uint8_t> blip = makeWav({rate, 1, 16}, constant(10, 100));
    for (int i = 0; i < 16; ++i) ASSERT_GE(play(blip), 0) << i;
    EXPECT_EQ(SND_NOT_PLAYED, play(blip));
    left(10);
    for (int i = 0; i < 16; ++i) EXPECT_GE(play(blip), 0) << i;
}

TEST_F(MixerTest, ALoopPlaysOnFromItsStart) {
    int number = play(makeWav({rate, 1, 16}, {1, 2, 3}), true);
    EXPECT_EQ((std::vector<int16_t>{1, 2, 3, 1, 2, 3, 1}), left(7));
    left(10000);
    ASSERT_TRUE(speaker.channel(number));
    EXPECT_TRUE(speaker.channel(number)->playing());
}

TEST_F(MixerTest, PauseKeepsThePlaceAndGroupPauseLeavesOwnPausesAlone) {
    std::vector<int16_t> ramp(2000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = int16_t(i + 1);
    int first = play(makeWav({rate, 1, 16}, ramp));
    EXPECT_EQ((std::vector<int16_t>{1, 2}), left(2));
    speaker.channel(first)->pause();
    left(fade);
    EXPECT_TRUE(silent(left(3)));
    EXPECT_TRUE(speaker.channel(first)->playing());
    speaker.channel(first)->resume();
    left(fade);
    // Each frame of the fades played on: the place is kept from where the fade out ended.
    EXPECT_EQ((std::vector<int16_t>{int16_t(2 * fade + 3), int16_t(2 * fade + 4)}), left(2));

    int second = play(makeWav({rate, 1, 16}, constant(2000, 100)));
    speaker.channel(first)->pause();
    speaker.pauseSounds();
    left(fade);
    EXPECT_TRUE(silent(left(2)));
    speaker.unpauseSounds();
    left(fade);
    EXPECT_EQ((std::vector<int16_t>{100, 100}), left(2));  // the first stays paused by its own pause
    EXPECT_TRUE(speaker.channel(second));

    // Music pauses leave sounds playing.
    speaker.pauseMusics();
    EXPECT_EQ((std::vector<int16_t>{100, 100}), left(2));
}

// Whatever ends a voice from outside, it fades out over a few milliseconds instead of stepping
// to zero, and a paused voice that comes back fades in.
TEST_F(MixerTest, AStoppedOrPausedVoiceFadesOutAndBackIn) {
    struct Case {
        const char* name;
        void (*end)(sndSpeaker&, int channel);
        void (*back)(sndSpeaker&, int channel);  // null: the channel is gone
    };
    const Case cases[] = {
        {"its channel stopped", [](sndSpeaker& s, int c) { s.channel(c)->stop(); }, nullptr},
        {"every sound stopped", [](sndSpeaker& s, int) { s.stopSounds(); }, nullptr},
        {"its channel paused", [](sndSpeaker& s, int c) { s.channel(c)->pause(); },
         [](sndSpeaker& s, int c) { s.channel(c)->resume(); }},
        {"every sound paused", [](sndSpeaker& s, int) { s.pauseSounds(); },
         [](sndSpeaker& s, int) { s.unpauseSounds(); }},
        {"the window gone", [](sndSpeaker& s, int) { s.suspend(); }, [](sndSpeaker& s, int) { s.resume(); }},
    };
    const int16_t level = 20000;
    // The largest change from one sample to the next that a fade of 5 ms makes.
    const int gentle = level / int(fade) + 1;
    auto smooth = [&](const std::vector<int16_t>& out, int16_t from) {
        int16_t before = from;
        for (int16_t s : out) {
            if (std::abs(s - before) > gentle) return false;
            before = s;
        }
        return true;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int number = play(makeWav({rate, 1, 16}, constant(100, level)), true);
        left(10);
        c.end(speaker, number);
        std::vector<int16_t> out = left(rate / 100);
        EXPECT_TRUE(smooth(out, level));
        EXPECT_TRUE(silent({out.begin() + fade, out.end()})) << "within 5 ms";
        if (c.back) {
            c.back(speaker, number);
            out = left(rate / 100);
            EXPECT_TRUE(smooth(out, 0));
            EXPECT_EQ(out.back(), level);
        } else {
            EXPECT_FALSE(speaker.channel(number)) << "the channel is free at once";
        }
        speaker.stopSounds();
        left(fade);
    }
}

TEST_F(MixerTest, SuspendFadesOutRestsAndComesBackWhereItFell) {
    std::vector<int16_t> ramp(2000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = int16_t(i + 1);
    play(makeWav({rate, 1, 16}, ramp));
    EXPECT_EQ((std::vector<int16_t>{1}), left(1));
    speaker.suspend();
    left(fade / 2);
    EXPECT_FALSE(device->audioRests()) << "still fading";
    left(fade / 2 + 1);
    EXPECT_TRUE(device->audioRests()) << "silent until the window is back: the device asks for nothing";
    EXPECT_TRUE(silent(left(100)));
    speaker.resume();
    EXPECT_FALSE(device->audioRests());
    left(fade);
    EXPECT_EQ((std::vector<int16_t>{int16_t(2 * fade + 2), int16_t(2 * fade + 3)}), left(2));

    // A resting device asks for nothing: a sound started while the window is away is heard from
    // its start once it is back.
    speaker.stopSounds();
    speaker.suspend();
    left(fade + 1);
    EXPECT_TRUE(device->audioRests());
    play(makeWav({rate, 1, 16}, ramp));
    left(100);
    EXPECT_TRUE(device->audioRests());
    speaker.resume();
    EXPECT_EQ((std::vector<int16_t>{1, 2}), left(2));
}

// Whatever the window, the device rests once nothing sounds (after the fade of what stopped),
// and whatever may sound again wakes it.
TEST_F(MixerTest, TheOutputRestsWhileNothingSoundsAndWakesWithTheNextSound) {
    struct Case {
        const char* name;
        void (*quiet)(sndSpeaker&, int channel);
        void (*wake)(sndSpeaker&, int channel);
        bool fadesIn;
    };
    const Case cases[] = {
        {"a new sound", [](sndSpeaker& s, int) { s.stopSounds(); }, nullptr, false},
        {"a channel resumed", [](sndSpeaker& s, int c) { s.channel(c)->pause(); },
         [](sndSpeaker& s, int c) { s.channel(c)->resume(); }, true},
        {"the sounds unpaused", [](sndSpeaker& s, int) { s.pauseSounds(); },
         [](sndSpeaker& s, int) { s.unpauseSounds(); }, true},
        {"the window back", [](sndSpeaker& s, int) { s.suspend(); }, [](sndSpeaker& s, int) { s.resume(); }, true},
    };
    const std::vector<uint8_t> tone = makeWav({rate, 1, 16}, constant(100, 1000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int number = play(tone, true);
        left(10);
        c.quiet(speaker, number);
        left(fade - 1);
        EXPECT_FALSE(device->audioRests()) << "still fading";
        left(2);
        EXPECT_TRUE(device->audioRests());
        if (c.wake)
            c.wake(speaker, number);
        else
            play(tone, true);
        EXPECT_FALSE(device->audioRests());
        const std::vector<int16_t> out = left(fade + 1);
        EXPECT_EQ(c.fadesIn ? 1000 / int(fade) : 1000, out.front());
        EXPECT_EQ(1000, out.back());
        speaker.stopSounds();
        left(fade + 1);
    }

    // A module wakes it too, and a sound paused where the other sounds play on keeps it awake.
    sndMusic music;
    const std::vector<uint8_t> tune = makeMod(true);
    ASSERT_EQ(SND_OK, music.load(tune.data(), tune.size()));
    speaker.volumeMusics(64);
    ASSERT_TRUE(device->audioRests());
    speaker.playMusic(&music, 0);
    EXPECT_FALSE(device->audioRests());
    EXPECT_FALSE(silent(left(rate / 100)));
    speaker.channel(play(tone, true))->pause();
    left(rate / 100);
    EXPECT_FALSE(device->audioRests());
}

TEST_F(MixerTest, GroupVolumesScale) {
    struct Case {
        unsigned volume;
        int16_t expected;
    };
    for (Case c : {Case{64, 1000}, Case{32, 500}, Case{0, 0}, Case{100, 1000}}) {
        speaker.volumeSounds(c.volume);
        EXPECT_EQ(c.volume, speaker.volumeSounds());
        play(makeWav({rate, 1, 16}, {1000}));
        EXPECT_EQ(std::vector<int16_t>{c.expected}, left(1)) << c.volume;
    }
}

std::vector<int16_t> sine(size_t frames, double amplitude, double period) {
    std::vector<int16_t> out(frames);
    for (size_t i = 0; i < frames; ++i) out[i] = int16_t(std::lround(amplitude * std::sin(6.283185307 * i / period)));
    return out;
}

int peak(const std::vector<int16_t>& samples) {
    int most = 0;
    for (int16_t s : samples) most = std::max(most, std::abs(int(s)));
    return most;
}

// Voices that add up past full scale are brought under it, not cut: no sample reaches full
// scale, and the loudest stays near it. A voice fading out after its stop counts as one.
TEST_F(MixerTest, VoicesThatAddUpPastFullScaleNeverClip) {
    const std::vector<uint8_t> loud = makeWav({rate, 1, 16}, sine(rate / 2, 32767, 100));
    play(loud);
    play(loud);
    play(makeWav({rate, 1, 16}, sine(rate / 2, 32767, 77)));
    const std::vector<int16_t> out = left(rate / 4);
    EXPECT_LT(peak(out), 32767);
    EXPECT_GT(peak(out), 29000);

    speaker.stopSounds();
    left(rate / 2);
    speaker.channel(play(loud))->stop();
    play(loud);
    EXPECT_LT(peak(left(fade)), 32767);
}

// One voice alone passes as it is, even at full scale, right after a loud sum has ended (once
// the gain has come back, gradually) and beside a voice paused.
TEST_F(MixerTest, OneVoiceAtFullLevelPassesAsItIs) {
    const std::vector<int16_t> wave = sine(rate / 2, 32767, 100);
    const std::vector<uint8_t> loud = makeWav({rate, 1, 16}, wave);
    play(makeWav({rate, 1, 16}, sine(rate / 10, 32767, 100)));
    play(loud);
    EXPECT_LT(peak(left(rate / 10)), 32767);
    EXPECT_LT(peak(left(rate / 100)), 30000) << "the gain comes back gradually";
    left(rate / 4);
    const std::vector<int16_t> alone = left(1000);
    const size_t playedSoFar = rate / 10 + rate / 100 + rate / 4;
    EXPECT_TRUE(std::equal(alone.begin(), alone.end(), wave.begin() + playedSoFar));

    speaker.stopSounds();
    speaker.channel(play(loud))->pause();
    left(fade);
    play(loud);
    const std::vector<int16_t> fresh = left(1000);
    EXPECT_TRUE(std::equal(fresh.begin(), fresh.end(), wave.begin()));
}

// The gain starts falling before the sum that needs it, as far as the mixed block shows.
TEST_F(MixerTest, TheGainFallsAheadOfALoudSum) {
    std::vector<int16_t> late(1000, 0);
    late.resize(2000, 20000);
    play(makeWav({rate, 1, 16}, constant(2000, 20000)));
    play(makeWav({rate, 1, 16}, late));
    const std::vector<int16_t> out = left(2000);
    EXPECT_EQ(out[900], 20000) << "well before";
    EXPECT_LT(out[999], 20000) << "just before";
    EXPECT_LT(peak(out), 32767);
}

// The limiter's gain at each frame, as far as the output shows it: the output over the sum.
std::vector<double> gains(const std::vector<int16_t>& out, const std::vector<int>& sum) {
    std::vector<double> g;
    for (size_t i = 0; i < out.size(); ++i) g.push_back(std::abs(sum[i]) < 1000 ? -1 : double(out[i]) / sum[i]);
    return g;
}

std::vector<int> added(const std::vector<int16_t>& a, const std::vector<int16_t>& b, size_t frames) {
    std::vector<int> sum(frames, 0);
    for (size_t i = 0; i < frames; ++i) sum[i] = (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
    return sum;
}

// Two voices in one mix: a sum that stays within full scale passes sample for sample; one that
// would pass it is brought just under, no deeper than its loudest frame needs, and sounds as it
// is again once the gain has risen back.
TEST_F(MixerTest, OnlySumsPastFullScaleAreLowered) {
    std::vector<int16_t> burst = sine(rate / 4, 30000, 77);
    burst.resize(rate / 2, 0);
    struct Case {
        const char* name;
        std::vector<int16_t> a, b;
        double deepest;  // the lowest gain the sum needs; 1: none
    };
    const Case cases[] = {
        {"up to full scale", constant(2000, 20000), constant(2000, 12767), 1},
        {"down to full scale", constant(2000, -20000), constant(2000, -12768), 1},
        {"two waves under full scale", sine(4000, 16000, 100), sine(4000, 16000, 77), 1},
        {"just over", constant(2000, 20000), constant(2000, 12768), 32766.0 / 32768},
        {"a burst over music", sine(rate / 2, 10000, 100), burst, 32766.0 / 40000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t frames = std::max(c.a.size(), c.b.size());
        play(makeWav({rate, 1, 16}, c.a));
        play(makeWav({rate, 1, 16}, c.b));
        const std::vector<int16_t> out = left(frames);
        const std::vector<int> sum = added(c.a, c.b, frames);
        if (c.deepest == 1) {
            EXPECT_TRUE(std::equal(out.begin(), out.end(), sum.begin()));
        } else {
            EXPECT_LT(peak(out), 32767);
            double lowest = 1;
            for (double g : gains(out, sum))
                if (g >= 0) lowest = std::min(lowest, g);
            EXPECT_GE(lowest, c.deepest - 0.001) << "no deeper than needed";
            // From the gain's rise of 200 ms at most, the mix is as it was.
            const size_t over =
                size_t(std::find_if(sum.rbegin(), sum.rend(), [](int v) { return v > 32767; }) - sum.rbegin());
            const size_t back = std::min(frames, frames - over + size_t((1 - c.deepest) * rate / 5) + 1);
            EXPECT_TRUE(std::equal(out.begin() + ptrdiff_t(back), out.end(), sum.begin() + ptrdiff_t(back)));
        }
        speaker.stopSounds();
        left(fade + 1);
    }
}

// A sum that passes full scale right at the start of a block was seen by the block before: the
// gain is already falling there, and moves at the start of the block no more than elsewhere.
TEST_F(MixerTest, TheGainFallsAcrossABlockBoundaryWithoutAStep) {
    const size_t before = 1024;
    std::vector<int16_t> late(before, 0);
    late.resize(before + 1024, 20000);
    play(makeWav({rate, 1, 16}, constant(before + 1024, 20000)));
    play(makeWav({rate, 1, 16}, late));
    std::vector<int16_t> out = left(before);
    EXPECT_LT(out.back(), 20000) << "falling ahead of the next block";
    const std::vector<int16_t> next = left(1024);
    out.insert(out.end(), next.begin(), next.end());
    const std::vector<double> g = gains(out, added(constant(before + 1024, 20000), late, before + 1024));
    // The fastest fall: from 1 to 0 in 2 ms.
    const double step = 1.0 / (rate / 500) + 0.0001;
    for (size_t i = 1; i < g.size(); ++i) ASSERT_LE(g[i - 1] - g[i], step) << "at frame " << i;
    EXPECT_LT(peak(out), 32767);
}

// A module plays the same whatever blocks the output asks for, with the mixer looking ahead
// of each.
TEST_F(MixerTest, AModuleSoundsTheSameInAnyBlocks) {
    std::vector<uint8_t> tune = makeMod(true);
    sndMusic music;
    ASSERT_EQ(SND_OK, music.load(tune.data(), tune.size()));
    speaker.volumeMusics(64);
    std::vector<int16_t> whole, pieces;
    speaker.playMusic(&music, 0);
    whole = left(rate / 10);
    speaker.stopMusics();
    left(fade + 1);
    speaker.playMusic(&music, 0);
    for (size_t size : {1u, 7u, 100u, 1024u})
        for (size_t taken = 0; taken < rate / 40; taken += size) {
            const std::vector<int16_t> piece = left(size);
            pieces.insert(pieces.end(), piece.begin(), piece.end());
        }
    pieces.resize(std::min(pieces.size(), whole.size()));
    EXPECT_FALSE(silent(pieces));
    EXPECT_TRUE(std::equal(pieces.begin(), pieces.end(), whole.begin()));
}

// The four levels keep their order and stay apart, also for sums the limiter brings down.
TEST_F(MixerTest, LevelsStayDistinctAndInOrderForSums) {
    const std::vector<uint8_t> voice = makeWav({rate, 1, 16}, sine(rate / 10, 0.6 * 32767, 100));
    int quieter = -1;
    for (unsigned volume : {0u, 21u, 42u, 64u}) {
        speaker.volumeSounds(volume);
        play(voice);
        play(voice);
        const int loudest = peak(left(rate / 10));
        EXPECT_GT(loudest, quieter) << volume;
        quieter = loudest;
        left(fade);
    }
    EXPECT_LT(quieter, 32767);
}

TEST_F(MixerTest, ChannelNumbersAreNeverReused) {
    std::vector<uint8_t> wav = makeWav({rate, 1, 16}, constant(100, 1));
    int old = play(wav);
    sndChannel* channel = speaker.channel(old);
    ASSERT_TRUE(channel);
    channel->stop();
    EXPECT_FALSE(speaker.channel(old));
    int newer = play(wav);
    EXPECT_NE(old, newer);
    EXPECT_FALSE(speaker.channel(old));
    EXPECT_TRUE(speaker.channel(newer));
    EXPECT_FALSE(speaker.channel(-1));
}

TEST_F(MixerTest, SetPositionRewinds) {
    int number = play(makeWav({rate, 1, 16}, {1, 2, 3, 4}));
    left(3);
    speaker.channel(number)->setPosition(0);
    EXPECT_EQ((std::vector<int16_t>{1, 2}), left(2));
}

TEST_F(MixerTest, AModuleRendersAndEndsOrLoops) {
    std::vector<uint8_t> tune = makeMod(true);
    sndMusic once, forever;
    ASSERT_EQ(SND_OK, once.load(tune.data(), tune.size())) << once.error();
    ASSERT_EQ(SND_OK, forever.load(tune.data(), tune.size()));
    forever.loop(true);
    speaker.volumeMusics(64);

    int oneShot = speaker.playMusic(&once, 0x10000000);
    ASSERT_GE(oneShot, 0);
    EXPECT_FALSE(silent(left(rate / 100)));
    left(rate / 10);
    EXPECT_FALSE(speaker.channel(oneShot));
    EXPECT_TRUE(silent(left(rate / 100)));

    int looping = speaker.playMusic(&forever, 0x10000000);
    left(rate / 2);
    EXPECT_TRUE(speaker.channel(looping));
    EXPECT_FALSE(silent(left(rate / 10)));

    speaker.volumeMusics(0);
    EXPECT_TRUE(silent(left(rate / 100)));
    speaker.stopMusics();
    EXPECT_FALSE(speaker.channel(looping));
}

TEST_F(MixerTest, FourMusicChannelsAtMost) {
    std::vector<uint8_t> tune = makeMod(false);
    sndMusic music;
    ASSERT_EQ(SND_OK, music.load(tune.data(), tune.size()));
    for (int i = 0; i < 4; ++i) EXPECT_GE(speaker.playMusic(&music, 0), 0);
    EXPECT_EQ(SND_NOT_PLAYED, speaker.playMusic(&music, 0));
}

TEST(Speaker, UnopenedItPlaysNothingAndKeepsOnlyVolumes) {
    sndSpeaker speaker;
    std::vector<uint8_t> wav = makeWav({rate, 1, 16}, {1});
    sndSound sound;
    ASSERT_EQ(SND_OK, sound.load(wav.data(), wav.size()));
    EXPECT_EQ(SND_NOT_PLAYED, speaker.playSound(&sound, 0));
    EXPECT_FALSE(speaker.channel(0));
    speaker.stopSounds();
    speaker.pauseMusics();
    speaker.unpauseMusics();
    speaker.suspend();
    speaker.resume();
    speaker.volumeMusics(21);
    EXPECT_EQ(21u, speaker.volumeMusics());
    EXPECT_EQ(SND_OK, speaker.close());
}

TEST(Speaker, RefusesSettingsItCannotPlay) {
    struct Case {
        unsigned rate, bits;
        bool stereo;
        unsigned musics, sounds;
        int expected;
    };
    for (Case c : {Case{44000, 8, true, 4, 16, SND_BAD_SETTINGS}, Case{44000, 16, false, 4, 16, SND_BAD_SETTINGS},
                   Case{0, 16, true, 4, 16, SND_BAD_SETTINGS}, Case{44000, 16, true, 4, 29, SND_BAD_SETTINGS},
                   Case{44000, 16, true, 16, 16, SND_OK}}) {
        sndSpeaker speaker;
        EXPECT_EQ(c.expected, speaker.open(c.rate, c.bits, c.stereo, c.musics, c.sounds)) << c.rate << " " << c.bits;
        EXPECT_EQ(c.expected == SND_OK, speaker.isOpen());
        EXPECT_EQ(c.expected != SND_OK, !speaker.error().empty());
    }
    sndSpeaker twice;
    ASSERT_EQ(SND_OK, twice.open(44000, 16, true, 4, 16));
    EXPECT_EQ(SND_ALREADY_OPEN, twice.open(44000, 16, true, 4, 16));
}

}  // namespace
