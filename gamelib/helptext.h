#pragma once
#include <cstdint>
#include <string_view>
#include <vector>
#include "dprimitives.h"
#include "dstring.h"
#include "dstringbuffer.h"
#include "textencoding.h"

class HelpParagraphs;

// A help text as the game data holds it: paragraphs, each after its length in two bytes, the
// bytes past a UTF-8 byte-order mark, read as UTF-8 or Windows-1252 by the rule of every text
// (TextEncoding), told by the paragraphs alone. A text that is empty, cut short, saved as UTF-16,
// with a paragraph whose stated length no longer fits its text, or with text added past what its
// lengths take in, is named once, and what was read before the damage is shown; so is the first
// letter in it that no font draws, which is left out.
class HelpText {
public:
    // The paragraphs of the resource, each ended by a line feed.
    static dfc::lang::DStringPtr read(const dfc::lang::DStringPtr& name);

private:
    static TextEncoding encodingOf(const HelpParagraphs& paragraphs, const std::vector<std::string_view>& read);
    // Appends each paragraph read, and a line feed after it.
    static void append(const dfc::lang::DStringPtr& name, const std::vector<std::string_view>& read,
                       const TextEncoding& encoding, const dfc::lang::DStringBufferPtr& text);
    // Names once what is wrong with the text: fault, before the entry, tells the fault apart.
    static void nameDamage(const dfc::lang::DStringPtr& name, const dfc::lang::DStringPtr& fault,
                           const dfc::lang::DStringPtr& damage);
};
