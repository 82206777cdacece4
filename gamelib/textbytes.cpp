#include "textbytes.h"
#include <algorithm>
#include "dioexception.h"

using dfc::io::DEOFExceptionPtr;
using dfc::io::DInputStreamPtr;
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

int32_t TextBytes::markLength(const uint8_t* start, int32_t length) {
    const bool marked = length >= 3 && start[0] == 0xEF && start[1] == 0xBB && start[2] == 0xBF;
    return marked ? 3 : 0;
}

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

TextBytes::TextBytes(const DInputStreamPtr& in) : in(in) {
    for (int byte = 0; heldCount < opening && (byte = nextByte(in)) >= 0;) held[heldCount++] = uint8_t(byte);
    savedAsUtf16 = utf16(held, heldCount);
    next = markLength(held, heldCount);
}

int TextBytes::available() { return heldCount - next + in->available(); }

int TextBytes::read() { return next < heldCount ? held[next++] : nextByte(in); }

int64_t TextBytes::skip(int64_t n) {
    if (n <= 0) return 0;
    const int32_t fromHeld = int32_t(std::min<int64_t>(n, heldCount - next));
    next += fromHeld;
    return fromHeld + (n > fromHeld ? in->skip(n - fromHeld) : 0);
}

void TextBytes::close() { in->close(); }
