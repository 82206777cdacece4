#pragma once

// Which glyph a bitmap font draws for a character, by the one rule that the fonts and the asset
// builder's proofs share. A font of capitals draws a small letter as its capital; any font draws a
// small letter it lacks as its capital when it holds that. Plain C++, for the builder.
struct LetterCase {
    // The capital of a small letter of Latin-1: a to z, and à to þ but the sign ÷; any other
    // character (ß and ÿ, whose capitals are no Latin-1 letters, among them) is itself.
    static constexpr char32_t capital(char32_t c) {
        const bool small = (c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
        return small ? c - 0x20 : c;
    }

    // The character whose glyph draws c in a font that holds what holds(c) tells, and that is
    // all capitals when `capitals`; 0 when the font draws it with none.
    template <class Holds>
    static char32_t drawnAs(char32_t c, bool capitals, const Holds& holds) {
        if (!capitals && holds(c)) return c;
        const char32_t big = capital(c);
        return holds(big) ? big : 0;
    }
};
