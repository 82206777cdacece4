/*
 * Writes WAV and four-channel module files into byte vectors. makeWav converts the samples first,
 * then lays out the RIFF, fmt and data chunks around them with put16, put32 and tag, all
 * little-endian. makeMod fills a zeroed buffer of fixed size at fixed offsets: the header, one
 * pattern, then one sample's bytes.
 */
#include "sound_files.h"
#include <cstring>
#include <iterator>
#include <string>

namespace {

// Low byte first, the order RIFF stores its numbers in.
void put16(std::vector<uint8_t>& out, unsigned v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void tag(std::vector<uint8_t>& out, const char* four) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(four[i]));
}

}  // namespace

std::vector<uint8_t> makeWav(const WavFormat& format, const std::vector<int16_t>& samples) {
    std::vector<uint8_t> data;
    for (int16_t s : samples) {
        // 8-bit WAV samples are unsigned: the top byte plus 128, so -32768 becomes 0 and 0 becomes
        // 128.
        if (format.bits == 8) data.push_back(uint8_t((s >> 8) + 128));
        else put16(data, uint16_t(s));
    }
    // Bytes per frame across all channels: 2 channels of 16 bits make 4.
    unsigned block = format.channels * format.bits / 8;
    const bool extensible = format.subformat != 0;
    const unsigned formatBytes = extensible ? 40 : 16;
    std::vector<uint8_t> out;
    tag(out, "RIFF");
    // The RIFF size counts everything after it: "WAVE" (4), the fmt chunk's header (8) and body,
    // the data chunk's header (8) and data, plus a pad byte when the data length is odd.
    put32(out, uint32_t(4 + 8 + formatBytes + 8 + data.size() + (data.size() & 1)));
    tag(out, "WAVE");
    tag(out, "fmt ");
    put32(out, formatBytes);
    put16(out, extensible ? 0xFFFE : format.formatTag);
    put16(out, format.channels);
    put32(out, format.rate);
    put32(out, format.rate * block);
    put16(out, block);
    put16(out, format.bits);
    if (extensible) {
        put16(out, 22);                            // the extension's size
        put16(out, format.bits);                   // valid bits
        put32(out, format.channels == 1 ? 4 : 3);  // front centre, or front left and right
        static const uint8_t guidTail[] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        // The subformat tag is written as the first four bytes, and the fixed tail completes the
        // 16 bytes.
        put32(out, format.subformat);
        out.insert(out.end(), std::begin(guidTail), std::end(guidTail));
    }
    tag(out, "data");
    put32(out, uint32_t(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    // Chunks are padded to an even length; the data chunk's own size leaves the pad byte out.
    if (data.size() & 1) out.push_back(0);
    return out;
}

std::vector<uint8_t> makeMod(bool shortSong) {
    // 1084 header bytes, then one pattern of 64 rows by 4 channels by 4 bytes (1024), then the
    // sample.
    constexpr size_t header = 1084, pattern = 1024, sampleBytes = 64;
    std::vector<uint8_t> m(header + pattern + sampleBytes, 0);
    std::memcpy(m.data(), "test tune", 9);
    uint8_t* instrument = m.data() + 20;
    std::memcpy(instrument, "square", 6);
    instrument[23] = sampleBytes / 2;  // length in words
    instrument[25] = 64;               // volume
    instrument[29] = sampleBytes / 2;  // the whole sample repeats
    m[950] = 1;                        // one position in the song
    m[951] = 127;
    std::memcpy(m.data() + 1080, "M.K.", 4);
    uint8_t* row = m.data() + header;
    const uint8_t note[4] = {0x01, 0xAC, 0x10, 0x00};  // instrument 1 at period 428
    std::memcpy(row, note, 4);
    // The speed and break effects go in the next two channels of the same first row, each 4 bytes
    // further on.
    if (shortSong) {
        const uint8_t speed[4] = {0x00, 0x00, 0x0F, 0x01};  // one tick a row
        const uint8_t end[4] = {0x00, 0x00, 0x0D, 0x00};    // break to the next position: the song is over
        std::memcpy(row + 4, speed, 4);
        std::memcpy(row + 8, end, 4);
    }
    uint8_t* wave = m.data() + header + pattern;
    // A square wave with a period of 16 bytes: eight bytes of 100, then eight of -100 stored as a
    // signed byte.
    for (size_t i = 0; i < sampleBytes; ++i) wave[i] = (i % 16) < 8 ? 100 : uint8_t(-100);
    return m;
}
