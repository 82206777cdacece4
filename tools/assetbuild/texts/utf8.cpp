/*
 * Converts between the builder's UTF-8, UTF-32 and UTF-16 forms and the game's length-prefixed
 * modified UTF-8. Sources go through textAsUtf8 and then decodeUtf8. Output goes through toUtf16,
 * where characters past U+FFFF become surrogate pairs, and then encodeModifiedUtf8, which writes
 * each UTF-16 unit on its own.
 */
#include "utf8.h"
#include "core/builderror.h"
#include "gamelib/textencoding.h"

namespace assets {

std::u32string decodeUtf8(const std::string& text, const Place& place) {
    std::u32string result;
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = text[i];
        // The lead byte gives the count of continuation bytes: 0xxxxxxx none, 110xxxxx one,
        // 1110xxxx two and 11110xxx three. A continuation byte or 0xF8 and up as a lead is
        // refused, as is a sequence cut short by the end.
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0))
            throw BuildError(place, "text is not UTF-8");
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07. For C3 A9 it keeps 3, then
        // (3 << 6) | 0x29 gives 0xE9.
        char32_t ch = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = text[i + k];
            if ((next & 0xC0) != 0x80) throw BuildError(place, "text is not UTF-8");
            ch = (ch << 6) | (next & 0x3F);
        }
        result += ch;
        i += extra + 1;
    }
    return result;
}

std::string textAsUtf8(const std::string& bytes) {
    const std::string_view text = std::string_view(bytes).substr(TextEncoding::markLength(bytes));
    const std::u16string units = TextEncoding::of(bytes).decode(text);
    std::string written;
    for (size_t i = 0; i < units.size(); ++i) {
        // A high surrogate with a unit after it is joined with that unit: D83D DE00 gives 0x10000
        // + (0x3D << 10) + 0x200 = 0x1F600.
        const bool pair = units[i] >= 0xD800 && units[i] < 0xDC00 && i + 1 < units.size();
        written += encodeUtf8(pair ? 0x10000 + ((char32_t(units[i]) - 0xD800) << 10) + (units[i + 1] - 0xDC00)
                                   : char32_t(units[i]));
        i += pair;
    }
    return written;
}

std::string encodeUtf8(char32_t ch) {
    std::string out;
    if (ch < 0x80) {
        out += char(ch);
    } else if (ch < 0x800) {
        out += char(0xC0 | (ch >> 6));
        out += char(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += char(0xE0 | (ch >> 12));
        out += char(0x80 | ((ch >> 6) & 0x3F));
        out += char(0x80 | (ch & 0x3F));
    } else {
        out += char(0xF0 | (ch >> 18));
        out += char(0x80 | ((ch >> 12) & 0x3F));
        out += char(0x80 | ((ch >> 6) & 0x3F));
        out += char(0x80 | (ch & 0x3F));
    }
    return out;
}

namespace {

void appendUnit(std::string& out, char16_t unit) {
    // NUL falls to the two-byte branch and becomes C0 80, so the output holds no zero byte. Each
    // surrogate takes three bytes of its own.
    if (unit != 0 && unit < 0x80) {
        out += char(unit);
    } else if (unit < 0x800) {
        out += char(0xC0 | (unit >> 6));
        out += char(0x80 | (unit & 0x3F));
    } else {
        out += char(0xE0 | (unit >> 12));
        out += char(0x80 | ((unit >> 6) & 0x3F));
        out += char(0x80 | (unit & 0x3F));
    }
}

}  // namespace

std::u16string toUtf16(const std::u32string& text) {
    std::u16string units;
    for (char32_t ch : text) {
        if (ch >= 0x10000) {
            char32_t v = ch - 0x10000;
            // For U+1F600, v is 0xF600, giving units D83D and DE00.
            units += char16_t(0xD800 + (v >> 10));
            units += char16_t(0xDC00 + (v & 0x3FF));
        } else {
            units += char16_t(ch);
        }
    }
    return units;
}

std::string encodeModifiedUtf8(const std::u32string& text, const Place& place) {
    std::string body;
    for (char16_t unit : toUtf16(text)) appendUnit(body, unit);
    // The limit counts encoded bytes, not characters, because the prefix has only two bytes.
    if (body.size() > 0xFFFF) throw BuildError(place, "text longer than 65535 bytes");
    return std::string{char(body.size() >> 8), char(body.size() & 0xFF)} + body;
}

bool decodeModifiedUtf8(const std::string& bytes, size_t& offset, std::u16string& text) {
    // offset moves only on success; on failure text may hold part of the string.
    if (offset + 2 > bytes.size()) return false;
    size_t length = (size_t(uint8_t(bytes[offset])) << 8) | uint8_t(bytes[offset + 1]);
    size_t end = offset + 2 + length;
    if (end > bytes.size()) return false;
    text.clear();
    for (size_t i = offset + 2; i < end;) {
        unsigned char a = bytes[i];
        auto continuation = [&](size_t k) { return k < end && (uint8_t(bytes[k]) & 0xC0) == 0x80; };
        // Bare zero bytes and four-byte leads are refused; appendUnit never writes either.
        if (a != 0 && a < 0x80) {
            text += char16_t(a);
            i += 1;
        } else if ((a >> 5) == 6 && continuation(i + 1)) {
            text += char16_t(((a & 0x1F) << 6) | (bytes[i + 1] & 0x3F));
            i += 2;
        } else if ((a >> 4) == 14 && continuation(i + 1) && continuation(i + 2)) {
            text += char16_t(((a & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) | (bytes[i + 2] & 0x3F));
            i += 3;
        } else {
            return false;
        }
    }
    offset = end;
    return true;
}

}  // namespace assets
