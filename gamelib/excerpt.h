#pragma once
#include <cstdint>
#include "dstring.h"

// Data quoted in a diagnostic: a damaged file may hold a line of any length, and any byte, and
// each message stays one short line.
class Excerpt {
public:
    // Characters kept of a longer text.
    static constexpr int32_t length = 60;

    // The text, or its first characters and "..." when it is longer; a control character (CR and
    // LF among them) in caret form, as "^M", so that the quote never breaks the line; a character
    // past Latin-1, which the diagnostic stream cannot carry, as its code, as "<U+0421>".
    static dfc::lang::DStringPtr of(const dfc::lang::DStringPtr& text);
    // The same in quotation marks.
    static dfc::lang::DStringPtr quoted(const dfc::lang::DStringPtr& text);
};
