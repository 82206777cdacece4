#include "textencoding.h"
#include <cstdint>

namespace {

// Windows-1252 where it differs from Latin-1: the signs and letters it puts at 0x80 to 0x9F.
// The five codes it leaves free read as Windows reads them, as the C1 controls of their value.
constexpr char16_t windows1252[32] = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

constexpr char16_t replacement = u'\uFFFD';

bool continuation(std::string_view bytes, size_t at) {
    return at < bytes.size() && (uint8_t(bytes[at]) & 0xC0) == 0x80;
}

// The UTF-8 character at `at`: its length in bytes, with its code in *code; 0 for none.
size_t character(std::string_view bytes, size_t at, char32_t* code) {
    const uint8_t lead = uint8_t(bytes[at]);
    if (lead < 0x80) {
        *code = lead;
        return 1;
    }
    // Each lead byte allows its second byte only the range that makes a shortest form within
    // U+10FFFF. A UTF-16 surrogate written alone is taken, as the help texts' modified UTF-8 writes
    // a character past U+FFFF as its two.
    size_t length = 0;
    uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + 1 >= bytes.size() || uint8_t(bytes[at + 1]) < low || uint8_t(bytes[at + 1]) > high) return 0;
    char32_t value = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if (!continuation(bytes, at + i)) return 0;
        value = value << 6 | (uint8_t(bytes[at + i]) & 0x3F);
    }
    *code = value;
    return length;
}

}  // namespace

size_t TextEncoding::markLength(std::string_view start) { return start.starts_with("\xEF\xBB\xBF") ? 3 : 0; }

bool TextEncoding::isUtf8(std::string_view bytes) {
    char32_t code = 0;
    for (size_t at = 0, length = 0; at < bytes.size(); at += length)
        if ((length = character(bytes, at, &code)) == 0) return false;
    return true;
}

std::u16string TextEncoding::decode(std::string_view bytes, size_t most) const {
    std::u16string units;
    for (size_t at = 0; at < bytes.size() && units.size() < most;) {
        const uint8_t byte = uint8_t(bytes[at]);
        if (!readsUtf8) {
            units += byte >= 0x80 && byte < 0xA0 ? windows1252[byte - 0x80] : char16_t(byte);
            ++at;
            continue;
        }
        char32_t code = 0;
        const size_t length = character(bytes, at, &code);
        if (length == 0) {
            units += replacement;
            ++at;
        } else if (code >= 0x10000) {
            units += char16_t(0xD800 + ((code - 0x10000) >> 10));
            units += char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            units += char16_t(code);
        }
        at += length;
    }
    if (units.size() > most) units.resize(most);
    return units;
}
