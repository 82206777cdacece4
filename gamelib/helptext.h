#pragma once
#include <cstdint>
#include "dprimitives.h"
#include "dstring.h"

// A help text as the game data holds it: paragraphs of modified UTF-8, each after its length in
// two bytes, the bytes past a UTF-8 byte-order mark. A text that is empty, cut short, saved as
// UTF-16, not of that kind, with a paragraph whose stated length no longer fits its text, or with
// text added past what its lengths take in, is named once, and what was read before the damage is
// shown.
class HelpText {
public:
    // The paragraphs of the resource, each ended by a line feed.
    static dfc::lang::DStringPtr read(const dfc::lang::DStringPtr& name);

private:
    static void nameDamage(const dfc::lang::DStringPtr& name, const dfc::lang::DStringPtr& damage);
};
