#include "textbytes.h"
#include <algorithm>
#include "dioexception.h"

using dfc::io::DEOFExceptionPtr;
using dfc::io::DInputStreamPtr;
using dfc::lang::DString;
using dfc::lang::DStringPtr;

namespace {

// The next byte, or -1 at the end: a file stream throws there where the archive's gives -1.
int nextByte(const DInputStreamPtr& in) {
    try {
        return in->read();
    } catch (DEOFExceptionPtr&) {
        return -1;
    }
}

}  // namespace

bool TextBytes::utf16(const uint8_t* start, int32_t length) {
    if (length >= 2 && ((start[0] == 0xFF && start[1] == 0xFE) || (start[0] == 0xFE && start[1] == 0xFF))) return true;
    // Without a mark: text saved so has a zero byte in every unit, always in the same half, which
    // no text of single bytes holds. A help text's lengths hold zero bytes too, but in both halves
    // of its start unless it begins with more empty paragraphs than a help text has.
    const int32_t units = length / 2;
    if (units < 2) return false;
    // Whether every byte of each half is zero: one half must be, and the other not.
    bool zeroAt[2] = {true, true};
    for (int32_t i = 0; i < 2 * units; ++i)
        if (start[i] != 0) zeroAt[i % 2] = false;
    return zeroAt[0] != zeroAt[1];
}

DStringPtr TextBytes::utf16Fault() { return u"saved as UTF-16: save it as plain text"; }

TextBytes::TextBytes(const DInputStreamPtr& in) {
    for (int byte = 0; (byte = nextByte(in)) >= 0;) bytes += char(byte);
    const int32_t opened = int32_t(std::min<size_t>(bytes.size(), opening));
    savedAsUtf16 = utf16(reinterpret_cast<const uint8_t*>(bytes.data()), opened);
    next = TextEncoding::markLength(bytes);
    encoding = TextEncoding::of(bytes);
}

DStringPtr TextBytes::characters(std::string_view part, int32_t most) const {
    const std::u16string units = encoding.decode(part, size_t(most));
    return new DString(units.data(), int32_t(units.size()));
}
