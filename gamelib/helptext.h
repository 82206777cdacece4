#pragma once
#include <cstdint>
#include "dprimitives.h"
#include "dstring.h"

// A help text as the game data holds it: paragraphs of modified UTF-8, each after its length in
// two bytes. A text that is empty, cut short, not of that kind, or with text added past what its
// lengths take in, is named once, and what was read before the damage is shown.
class HelpText {
public:
    // The paragraphs of the resource, each ended by a line feed.
    static dfc::lang::DStringPtr read(const dfc::lang::DStringPtr& name);

private:
    // What is wrong with the bytes from `at` on, where a paragraph ran past the text's end.
    static dfc::lang::DStringPtr runOut(const dfc::lang::DbyteArrayPtr& bytes, int32_t at, int32_t paragraphs);
    static void nameDamage(const dfc::lang::DStringPtr& name, const dfc::lang::DStringPtr& damage);
};
