#include "lettering.h"
#include "excerpt.h"

using dfc::lang::DStringPtr;

namespace {

bool everyCharacter(char16_t) { return true; }

// A control character or a tab is no letter: a text that holds one is told as no text.
bool control(char16_t c) { return c < u' '; }

}  // namespace

Lettering::Drawn Lettering::drawn = everyCharacter;

DStringPtr Lettering::fault(const DStringPtr& text) {
    for (int32_t i = 0; i < text->length(); ++i) {
        const char16_t c = text->charAt(i);
        if (control(c) || drawn(c)) continue;
        // A character past U+FFFF is quoted whole, both its units.
        const bool pair = c >= 0xD800 && c < 0xDC00 && i + 1 < text->length();
        return u"no font draws " + Excerpt::quoted(text->substring(i, i + (pair ? 2 : 1))) + u" of " +
               Excerpt::quoted(text) + u"; it is left out, and any other such letter goes unnamed";
    }
    return nullptr;
}
