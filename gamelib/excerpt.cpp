/*
 * Shortens and escapes text for one-line diagnostics: it keeps about 60 characters and rewrites
 * anything outside printable Latin-1.
 */
#include "excerpt.h"
#include <algorithm>
#include <string>

using dfc::lang::DString;
using dfc::lang::DStringPtr;

namespace {

constexpr char16_t erase = 0x7F, lastLatin1 = 0xFF;

// A character the diagnostic stream cannot carry, which takes the low byte of each: as its code.
std::u16string code(char32_t c) {
    constexpr char16_t digits[] = u"0123456789ABCDEF";
    std::u16string shown = u"<U+";
    // Four hex digits for a code up to FFFF, five above it.
    for (int shift = c > 0xFFFF ? 16 : 12; shift >= 0; shift -= 4) shown += digits[(c >> shift) & 0xF];
    return shown + u">";
}

}  // namespace

DStringPtr Excerpt::of(const DStringPtr& text) {
    std::u16string shown;
    for (int32_t i = 0; i < std::min(text->length(), length); ++i) {
        const char16_t c = text->charAt(i);
        // Caret form adds "@": CR (0x0D) becomes "^M", and DEL becomes "^?".
        if (c < u' ' || c == erase) {
            shown += u'^';
            shown += c == erase ? u'?' : char16_t(c + u'@');
        } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < text->length() && text->charAt(i + 1) >= 0xDC00 &&
                   text->charAt(i + 1) < 0xE000) {
            // A surrogate pair is joined into one code point: D83D DE00 gives 0x1F600, shown as
            // "<U+1F600>"; a lone surrogate falls to the next case.
            shown += code(0x10000 + (char32_t(c - 0xD800) << 10) + (text->charAt(++i) - 0xDC00));
        } else if (c > lastLatin1) {
            shown += code(c);
        } else {
            shown += c;
        }
    }
    if (text->length() > length) shown += u"...";
    return new DString(shown.data(), int32_t(shown.size()));
}

DStringPtr Excerpt::quoted(const DStringPtr& text) { return u"\"" + of(text) + u"\""; }
