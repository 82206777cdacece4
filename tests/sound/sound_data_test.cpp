/*
 * Tests that the sndSound and sndMusic loaders accept well-formed WAV and module buffers and
 * refuse damaged or unplayable ones with a status code and a readable reason. Cases start from
 * makeWav and makeMod output and are either altered at fixed byte offsets by patched or cut short
 * by expectEveryCutRefused. Each refusal is checked three ways: the status, a non-empty error
 * message, and no samples or module left behind.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "ce_snd.h"
#include "sound_files.h"

namespace {

// Takes the bytes by value, so each case gets its own copy. std::copy never grows the vector, so
// at plus the length of with must stay within it.
std::vector<uint8_t> patched(std::vector<uint8_t> bytes, size_t at, std::initializer_list<uint8_t> with) {
    std::copy(with.begin(), with.end(), bytes.begin() + long(at));
    return bytes;
}

// Each byte count below the whole file is loaded from a buffer of exactly that size, so
// the sanitizer sees any read past it.
template <class Sound>
void expectEveryCutRefused(const std::vector<uint8_t>& whole, size_t from) {
    // The loop stops one byte short of the whole file, so the complete file is never loaded here.
    // A from of 0 includes the empty buffer.
    for (size_t size = from; size < whole.size(); ++size) {
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + long(size));
        Sound sound;
        // Every cut must be reported as damaged data (SND_BAD_DATA), never as SND_UNSUPPORTED or
        // SND_OK.
        EXPECT_EQ(SND_BAD_DATA, sound.load(cut.data(), cut.size())) << size << " bytes";
        EXPECT_FALSE(sound.error().empty());
    }
}

// A file plays, or is refused with its reason: damaged data as such, and an encoding the library
// does not play by its name, with what to save instead.
TEST(WavData, EachFilePlaysOrIsRefusedWithAReason) {
    const std::vector<int16_t> samples{256, 512, 768, 1024};
    const std::vector<uint8_t> good = makeWav({22050, 1, 16}, samples);
    const std::vector<uint8_t> extensible = makeWav({22050, 1, 16, 1, 1}, samples);
    const std::vector<uint8_t> mp3Frames{0xFF, 0xFB, 0x90, 0x64, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<uint8_t> id3{'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0, 0xFF, 0xFB, 0x90, 0x64};
    // These suffixes are appended to the expected reasons, so each case checks both the named
    // encoding and the advice that follows it.
    const std::string pcmInstead = ": save it as 8- or 16-bit PCM";
    const std::string wavInstead = ", not a WAV file: save it as a WAV of 8- or 16-bit PCM";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int expected;
        std::string reason;
    };
    // Overwrites the four-byte chunk id at offset 36, so that no chunk is named as data.
    std::vector<uint8_t> noData = good;
    std::memcpy(noData.data() + 36, "junk", 4);
    std::vector<uint8_t> oddChunk = good;
    oddChunk[40] = 0xFF;  // data size far beyond the file
    // Patch offsets follow the header makeWav writes, as the case names show: 20 is the format
    // tag, 22 the channel count, 24 the rate, 32 the frame size and 34 the bit depth. For the
    // extensible file, 20 + 24 + 15 lands inside the subformat.
    const Case cases[] = {
        {"PCM", good, SND_OK, ""},
        {"extensible 16-bit mono PCM", extensible, SND_OK, ""},
        {"extensible 16-bit stereo PCM", makeWav({22050, 2, 16, 1, 1}, samples), SND_OK, ""},
        {"extensible 8-bit PCM", makeWav({22050, 1, 8, 1, 1}, samples), SND_OK, ""},
        {"not RIFF", patched(good, 0, {'R', 'I', 'F', 'X'}), SND_BAD_DATA, "header"},
        {"not WAVE", patched(good, 8, {'A', 'V', 'I', ' '}), SND_BAD_DATA, "header"},
        {"RIFF size past the end", patched(good, 4, {0xFF, 0, 0, 0}), SND_BAD_DATA, "truncated"},
        {"chunk past the end", oddChunk, SND_BAD_DATA, "past the end"},
        {"no data chunk", noData, SND_BAD_DATA, "no data"},
        {"extensible tag on a short format chunk", patched(good, 20, {0xFE, 0xFF}), SND_BAD_DATA,
         "an extensible format chunk of 16 bytes"},
        {"float samples", makeWav({22050, 1, 32, 3}, samples), SND_UNSUPPORTED, "32-bit float PCM" + pcmInstead},
        {"extensible float samples", makeWav({22050, 1, 32, 1, 3}, samples), SND_UNSUPPORTED,
         "32-bit float PCM" + pcmInstead},
        {"24-bit", patched(good, 34, {24}), SND_UNSUPPORTED, "24-bit PCM" + pcmInstead},
        {"extensible 24-bit", patched(extensible, 34, {24}), SND_UNSUPPORTED, "24-bit PCM" + pcmInstead},
        {"Microsoft ADPCM", patched(good, 20, {2, 0}), SND_UNSUPPORTED, "Microsoft ADPCM" + pcmInstead},
        {"IMA ADPCM", patched(good, 20, {0x11, 0}), SND_UNSUPPORTED, "IMA ADPCM" + pcmInstead},
        {"A-law", patched(good, 20, {6, 0}), SND_UNSUPPORTED, "A-law" + pcmInstead},
        {"mu-law", patched(good, 20, {7, 0}), SND_UNSUPPORTED, "mu-law" + pcmInstead},
        {"MP3 in a WAV", patched(good, 20, {0x55, 0}), SND_UNSUPPORTED, "MP3 in a WAV file" + pcmInstead},
        {"a format without a name", patched(good, 20, {0x31, 0}), SND_UNSUPPORTED,
         "of the WAV format 0x0031" + pcmInstead},
        {"an extensible subformat of its own", patched(extensible, 20 + 24 + 15, {0x72}), SND_UNSUPPORTED,
         "of an unknown extensible WAV format" + pcmInstead},
        {"MP3 frames renamed", mp3Frames, SND_UNSUPPORTED, "an MP3 file" + wavInstead},
        {"MP3 with its tag renamed", id3, SND_UNSUPPORTED, "an MP3 file" + wavInstead},
        {"Ogg renamed", {'O', 'g', 'g', 'S', 0, 2}, SND_UNSUPPORTED, "an Ogg file" + wavInstead},
        {"FLAC renamed", {'f', 'L', 'a', 'C', 0, 0, 0, 34}, SND_UNSUPPORTED, "a FLAC file" + wavInstead},
        {"AIFF renamed",
         {'F', 'O', 'R', 'M', 0, 0, 0, 4, 'A', 'I', 'F', 'F'},
         SND_UNSUPPORTED,
         "an AIFF file" + wavInstead},
        {"AIFF-C renamed",
         {'F', 'O', 'R', 'M', 0, 0, 0, 4, 'A', 'I', 'F', 'C'},
         SND_UNSUPPORTED,
         "an AIFF file" + wavInstead},
        {"three channels", patched(good, 22, {3}), SND_UNSUPPORTED,
         "16-bit PCM of 3 channels: save it as mono or stereo"},
        {"no channels", patched(good, 22, {0}), SND_BAD_DATA, "no channels"},
        {"frame size wrong", patched(good, 32, {4}), SND_BAD_DATA, "frames of 4"},
        {"rate 0", patched(good, 24, {0, 0}), SND_BAD_DATA, "rate of 0"},
        {"no samples", makeWav({22050, 1, 16}, {}), SND_BAD_DATA, "no samples"},
    };
    for (const Case& c : cases) {
        sndSound sound;
        // The loader's own message is streamed, so a wrong status shows the reason it gave.
        EXPECT_EQ(c.expected, sound.load(c.bytes.data(), c.bytes.size())) << c.name << ": " << sound.error();
        if (c.expected == SND_OK) {
            EXPECT_EQ("", sound.error()) << c.name;
            EXPECT_TRUE(sound.samples()) << c.name;
        } else {
            // The reason is matched as a substring, so a short fragment such as "header" is enough
            // to pass.
            EXPECT_NE(std::string::npos, sound.error().find(c.reason)) << c.name << ": " << sound.error();
            // A refused load must leave no samples behind.
            EXPECT_FALSE(sound.samples()) << c.name;
        }
    }
    sndSound none;
    // A null pointer with zero size is refused as damaged data.
    EXPECT_EQ(SND_BAD_DATA, none.load(nullptr, 0));
}

// Two stereo frames keep the file short, so every cut from 0 bytes up is tried.
TEST(WavData, EveryTruncationIsRefused) { expectEveryCutRefused<sndSound>(makeWav({22050, 2, 16}, {1, 2, 3, 4}), 0); }

TEST(WavData, ChunksBeforeTheFormatAndOddPaddingAreRead) {
    std::vector<uint8_t> wav = makeWav({8000, 1, 8}, {256, 512, 768});  // 3 data bytes: padded
    // An odd-sized chunk in front of the others, with its pad byte.
    std::vector<uint8_t> extra{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 12 is just past the RIFF id, the size and the WAVE tag, so LIST becomes the first
    // chunk, ahead of fmt.
    wav.insert(wav.begin() + 12, extra.begin(), extra.end());
    // The RIFF size is rewritten as the whole size minus its 8-byte id and size field. Without it
    // the grown file would not match its header and would fail for that reason instead.
    uint32_t riff = uint32_t(wav.size() - 8);
    std::memcpy(wav.data() + 4, &riff, 4);
    sndSound sound;
    EXPECT_EQ(SND_OK, sound.load(wav.data(), wav.size())) << sound.error();
}

TEST(ModData, MalformedModulesAreRefused) {
    const std::vector<uint8_t> good = makeMod(false);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int expected;
    };
    const Case cases[] = {
        {"no signature", patched(good, 1080, {'W', 'H', 'A', 'T'}), SND_UNSUPPORTED},
        {"empty song", patched(good, 950, {0}), SND_BAD_DATA},
        {"a pattern missing", patched(good, 953, {1}), SND_BAD_DATA},
        {"a sample longer than the file", patched(good, 42, {0x10, 0}), SND_BAD_DATA},
    };
    for (const Case& c : cases) {
        sndMusic music;
        EXPECT_EQ(c.expected, music.load(c.bytes.data(), c.bytes.size())) << c.name;
        EXPECT_FALSE(music.error().empty()) << c.name;
        // A refused load must leave no module behind.
        EXPECT_FALSE(music.module()) << c.name;
    }
    sndMusic fine;
    EXPECT_EQ(SND_OK, fine.load(good.data(), good.size())) << fine.error();
}

// Starts at 0 bytes, as for WAV.
TEST(ModData, EveryTruncationIsRefused) { expectEveryCutRefused<sndMusic>(makeMod(false), 0); }

}  // namespace
