#pragma once
#include "dstring.h"

// Whether the program's fonts draw the letters of its texts. A letter no font draws is left out
// where it stands; its reader names the first that a text holds, once, with the text and where.
class Lettering {
public:
    // Whether some font draws the character; the application puts its fonts' own here. Until it
    // does, every character counts as drawn.
    using Drawn = bool (*)(char16_t c);
    static Drawn drawn;

    // Null when a font draws every letter of the text; else what tells the first that none does,
    // after the text's name and place.
    static dfc::lang::DStringPtr fault(const dfc::lang::DStringPtr& text);
};
