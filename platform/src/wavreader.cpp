// RIFF WAV: a "RIFF" header naming "WAVE", then chunks of a four-letter id, a 32-bit
// little-endian size and the data, padded to an even length. Every size is checked against
// the bytes given before anything is read.
#include <cstdio>
#include <cstring>
#include "snd_internal.h"

namespace {

constexpr unsigned pcmFormat = 1;
constexpr unsigned floatFormat = 3;
constexpr unsigned extensibleFormat = 0xFFFE;
constexpr size_t extensibleChunk = 40;
constexpr size_t subformatAt = 24;
// What follows the format tag in the subformat GUID of every standard extensible header.
constexpr uint8_t standardSubformat[] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
const char* const playableWav = "a WAV of 8- or 16-bit PCM";
const char* const playableSamples = "8- or 16-bit PCM";

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

struct Chunk {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

struct Format {
    unsigned tag = 0;
    unsigned channels = 0;
    unsigned rate = 0;
    unsigned blockAlign = 0;
    unsigned bits = 0;
};

int refuse(std::string* error, const std::string& why) {
    *error = "WAV data: " + why;
    return SND_BAD_DATA;
}

// Well formed, but not for this library: what the data is, and what to save it as.
int unsupported(std::string* error, const std::string& what, const std::string& instead) {
    *error = what + ": save it as " + instead;
    return SND_UNSUPPORTED;
}

// Another kind of sound file under a WAV's name, told by its first bytes; null for none known.
const char* otherSoundFile(const uint8_t* bytes, size_t size) {
    auto startsWith = [&](const char* magic, size_t at) {
        size_t length = std::strlen(magic);
        return size >= at + length && std::memcmp(bytes + at, magic, length) == 0;
    };
    // An MPEG audio frame of layer III starts with 11 bits set, then the version and 01.
    const bool mp3Frame = size >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE6) == 0xE2;
    if (startsWith("ID3", 0) || mp3Frame) return "an MP3 file";
    if (startsWith("OggS", 0)) return "an Ogg file";
    if (startsWith("fLaC", 0)) return "a FLAC file";
    if (startsWith("FORM", 0) && (startsWith("AIFF", 8) || startsWith("AIFC", 8))) return "an AIFF file";
    return nullptr;
}

// The encoding's name, as in "the sound is <name>".
std::string encodingName(unsigned encoding, unsigned bits) {
    switch (encoding) {
        case pcmFormat: return std::to_string(bits) + "-bit PCM";
        case 2: return "Microsoft ADPCM";
        case floatFormat: return std::to_string(bits) + "-bit float PCM";
        case 6: return "A-law";
        case 7: return "mu-law";
        case 0x11: return "IMA ADPCM";
        case 0x55: return "MP3 in a WAV file";
        default: {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%04X", encoding & 0xFFFF);
            return std::string("of the WAV format ") + hex;
        }
    }
}

// The format tag, or for an extensible header the tag its subformat stands for.
int readEncoding(const Chunk& chunk, unsigned tag, unsigned* encoding, std::string* error) {
    *encoding = tag;
    if (tag != extensibleFormat) return SND_OK;
    if (chunk.size < extensibleChunk)
        return refuse(error, "an extensible format chunk of " + std::to_string(chunk.size) + " bytes");
    const uint8_t* subformat = chunk.data + subformatAt;
    if (std::memcmp(subformat + 2, standardSubformat, sizeof standardSubformat) != 0)
        return unsupported(error, "of an unknown extensible WAV format", playableSamples);
    *encoding = le16(subformat);
    return SND_OK;
}

int readFormat(const Chunk& chunk, Format* format, std::string* error) {
    if (chunk.size < 16) return refuse(error, "format chunk of " + std::to_string(chunk.size) + " bytes");
    const uint8_t* p = chunk.data;
    *format = {le16(p), le16(p + 2), le32(p + 4), le16(p + 12), le16(p + 14)};
    unsigned encoding = 0;
    if (int result = readEncoding(chunk, format->tag, &encoding, error); result != SND_OK) return result;
    if (encoding != pcmFormat || (format->bits != 8 && format->bits != 16))
        return unsupported(error, encodingName(encoding, format->bits), playableSamples);
    if (format->channels == 0) return refuse(error, "no channels");
    if (format->channels > 2)
        return unsupported(
            error, std::to_string(format->bits) + "-bit PCM of " + std::to_string(format->channels) + " channels",
            "mono or stereo");
    if (format->rate == 0) return refuse(error, "a rate of 0");
    if (format->blockAlign != format->channels * format->bits / 8)
        return refuse(error, "frames of " + std::to_string(format->blockAlign) + " bytes");
    return SND_OK;
}

void convert(const Format& format, const Chunk& data, SndPcm* pcm) {
    size_t count = data.size / format.blockAlign * format.channels;
    pcm->rate = format.rate;
    pcm->channels = format.channels;
    pcm->samples.resize(count);
    for (size_t i = 0; i < count; ++i)
        pcm->samples[i] = format.bits == 8 ? int16_t((data.data[i] - 128) * 256) : int16_t(le16(data.data + 2 * i));
}

}  // namespace

int readWav(const uint8_t* bytes, size_t size, SndPcm* pcm, std::string* error) {
    if (const char* other = otherSoundFile(bytes, size))
        return unsupported(error, std::string(other) + ", not a WAV file", playableWav);
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return refuse(error, "no RIFF WAVE header");
    uint64_t end = uint64_t(le32(bytes + 4)) + 8;
    if (end > size)
        return refuse(error,
                      "truncated: " + std::to_string(end) + " bytes announced, " + std::to_string(size) + " given");
    Chunk format, data;
    for (uint64_t at = 12; at < end;) {
        if (end - at < 8) return refuse(error, "a chunk header cut short");
        uint64_t chunkSize = le32(bytes + at + 4);
        if (chunkSize > end - at - 8) return refuse(error, "a chunk running past the end");
        Chunk chunk{bytes + at + 8, size_t(chunkSize)};
        if (std::memcmp(bytes + at, "fmt ", 4) == 0) format = chunk;
        if (std::memcmp(bytes + at, "data", 4) == 0) data = chunk;
        at += 8 + chunkSize + (chunkSize & 1);
    }
    if (!format.data) return refuse(error, "no format chunk");
    if (!data.data) return refuse(error, "no data chunk");
    Format parsed;
    if (int result = readFormat(format, &parsed, error); result != SND_OK) return result;
    if (data.size < parsed.blockAlign) return refuse(error, "no samples");
    convert(parsed, data, pcm);
    return SND_OK;
}
