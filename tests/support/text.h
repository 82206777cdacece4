#pragma once
#include <string>
#include "dstring.h"
#include "platform.h"

// Library text as UTF-8, for assertions and failure messages.
inline std::string narrow(const dfc::lang::DStringPtr& s) {
    return s ? platform::narrow(std::u16string_view(s->chars(), size_t(s->length()))) : std::string("null");
}

// The UTF-8 byte-order mark Windows editors write before a text.
inline const std::string byteOrderMark = "\xEF\xBB\xBF";

// Bytes as an editor's "Unicode" saves them: each byte a unit of two, low byte first or high byte
// first, after the mark when there is one.
inline std::string savedAsUtf16(const std::string& bytes, bool lowFirst, bool marked) {
    std::string units = marked ? (lowFirst ? "\xFF\xFE" : "\xFE\xFF") : "";
    for (char byte : bytes) units += lowFirst ? std::string{byte, '\0'} : std::string{'\0', byte};
    return units;
}

// text, times times over.
inline std::string repeated(const std::string& text, int times) {
    std::string all;
    while (times-- > 0) all += text;
    return all;
}
