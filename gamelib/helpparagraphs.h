#pragma once
#include <cstdint>
#include <string_view>
#include "dprimitives.h"
#include "dstring.h"

// The paragraphs of a help text's bytes, each after its length in two bytes, checked against their
// stated lengths as they are read. A paragraph's length begins with a byte that is no text unless
// the paragraph holds over 2 KiB, more than any help paragraph: so a paragraph's text stands just
// as long as its length says, and text bytes past it, or a byte that is no text inside it, show
// that the two no longer agree (a word changed by hand).
class HelpParagraphs {
public:
    // The bytes past a UTF-8 byte-order mark. A paragraph's text may be read by any encoding of
    // TextEncoding's.
    explicit HelpParagraphs(const dfc::lang::DbyteArrayPtr& bytes);

    bool utf16() const;
    bool marked() const { return markLength > 0; }
    bool empty() const { return at == size; }
    // The bytes of the next paragraph's text. False at the end of the text, or with `fault` set to
    // what is wrong with the bytes from there on, as it is told after the text's entry.
    bool next(std::string_view* paragraph);

    dfc::lang::DStringPtr fault;

private:
    int32_t stated() const { return data[at] << 8 | data[at + 1]; }
    // What is wrong with the paragraph at `at`, or null.
    dfc::lang::DStringPtr misfit() const;
    // Where the text bytes from `from` on end.
    int32_t textRun(int32_t from) const;
    dfc::lang::DStringPtr excerpt(int32_t from, int32_t to) const;
    std::string_view view(int32_t from, int32_t to) const;

    dfc::lang::DbyteArrayPtr bytes;
    const uint8_t* data;
    int32_t size;
    int32_t markLength;
    int32_t at;
    // The last byte that is no text, or -1.
    int32_t lastNoText = -1;
    // Paragraphs begun.
    int32_t read = 0;
};
