/*
 * Answers width and lookup questions for text drawn in a font, from the parts the font build
 * filled. It also writes one part's metrics as bytes.
 */
#include "fontmetrics.h"
#include "gamelib/lettercase.h"
#include "texts/utf8.h"

namespace assets {

char32_t FontMetrics::drawnAs(char32_t ch) const {
    // A character counts as held when any of the three parts lists it; LetterCase::drawnAs decides
    // which character to look for.
    const auto holds = [&](char32_t c) {
        for (const Part& part : parts)
            if (part.chars.find(c) != std::u32string::npos) return true;
        return false;
    };
    return LetterCase::drawnAs(ch, upperCase, holds);
}

bool FontMetrics::has(char32_t ch) const { return drawnAs(ch) != 0; }

int FontMetrics::stringWidth(const std::u32string& text) const {
    int width = 0;
    for (char32_t ch : text) width += charWidth(ch);
    return width;
}

int FontMetrics::charWidth(char32_t ch) const {
    // The blank's width is that of the first glyph of part 0.
    if (ch == U' ') return parts[0].widths.empty() ? 0 : parts[0].widths[0] + spacing;
    ch = drawnAs(ch);
    // Parts are searched in order, so the first part holding the character gives its width.
    for (const Part& part : parts) {
        size_t index = part.chars.find(ch);
        if (index != std::u32string::npos) return part.widths[index] + spacing;
    }
    return 0;
}

std::string FontMetrics::encode(int part) const {
    const Part& p = parts[size_t(part)];
    std::string bytes(1, char(p.chars.size()));
    for (size_t i = 0; i < p.chars.size(); ++i) {
        bytes += encodeModifiedUtf8(std::u32string(1, p.chars[i]), Place{});
        bytes += char(p.widths[i]);
    }
    return bytes;
}

}  // namespace assets
