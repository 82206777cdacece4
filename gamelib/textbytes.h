#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "dinputstream.h"
#include "dstring.h"
#include "textbytes.ptr"
#include "textencoding.h"

// A text as an editor leaves it, read whole, since its encoding is the whole text's: the UTF-8
// byte-order mark that Windows editors write before the first line is passed over, and its bytes
// become characters by TextEncoding's rule. A text saved as UTF-16 (an editor's "Unicode"), which
// no reader of the game can read, is told as such.
class TextBytes : public dfc::lang::DObject {
public:
    // The bytes of a text's start that tell how it was saved.
    static constexpr int32_t opening = 16;

    // Whether they are those of UTF-16, with or without its mark, in either byte order.
    static bool utf16(const uint8_t* start, int32_t length);
    // What is wrong with such a text and what to do, as its reader tells it after "is ".
    static dfc::lang::DStringPtr utf16Fault();

    // Reads the stream to its end; closing it is left to its owner.
    explicit TextBytes(const dfc::io::DInputStreamPtr& in);

    bool isUtf16() const { return savedAsUtf16; }
    // The bytes not yet read.
    int32_t available() const { return int32_t(bytes.size() - next); }
    // The next byte, or -1 at the end; peek() leaves it to be read.
    int read() { return next < bytes.size() ? uint8_t(bytes[next++]) : -1; }
    int peek() const { return next < bytes.size() ? uint8_t(bytes[next]) : -1; }
    // The characters of bytes of this text, at most `most` of them.
    dfc::lang::DStringPtr characters(std::string_view part, int32_t most) const;

private:
    std::string bytes;
    size_t next = 0;
    bool savedAsUtf16 = false;
    TextEncoding encoding{false};
};
