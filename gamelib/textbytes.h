#pragma once
#include <cstdint>
#include "dinputstream.h"
#include "dstring.h"
#include "textbytes.ptr"

// The bytes of a text as an editor leaves them. The UTF-8 byte-order mark that Windows editors
// write before the first line is passed over, so that the text reads as without it; a text saved
// as UTF-16 (an editor's "Unicode"), which no reader of the game can read, is told as such.
class TextBytes : public dfc::io::DInputStream {
public:
    // The bytes of a text's start that tell how it was saved.
    static constexpr int32_t opening = 16;

    // Of the first `length` bytes of a text (at most `opening`): how many are a UTF-8 mark.
    static int32_t markLength(const uint8_t* start, int32_t length);
    // Whether they are those of UTF-16, with or without its mark, in either byte order.
    static bool utf16(const uint8_t* start, int32_t length);
    // What is wrong with such a text and what to do, as its reader tells it after "is ".
    static dfc::lang::DStringPtr utf16Fault();

    explicit TextBytes(const dfc::io::DInputStreamPtr& in);

    bool isUtf16() const { return savedAsUtf16; }
    int available() override;
    int read() override;
    int64_t skip(int64_t n) override;
    void close() override;

private:
    dfc::io::DInputStreamPtr in;
    uint8_t held[opening] = {};
    int32_t heldCount = 0;
    int32_t next = 0;
    bool savedAsUtf16 = false;
};
