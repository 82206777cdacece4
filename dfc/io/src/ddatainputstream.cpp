/*
 * Reads values from an underlying stream, handing out a pushed-back byte (pushedBack, -1 when
 * none) before any byte from the stream. Multi-byte numbers are read big-endian, and strings as a
 * two-byte length followed by modified UTF-8.
 */
#include "ddatainputstream.h"
#include <string>
#include "dbyterange.h"
#include "dioexception.h"

namespace dfc::io {

using namespace lang;

int DDataInputStream::read() {
    if (pushedBack < 0) return in->read();
    const int byte = pushedBack;
    pushedBack = -1;
    return byte;
}

int DDataInputStream::read(const DbyteArrayPtr& b, int off, int len) {
    // A pushed-back byte goes first, and the call counts it even if the stream has ended after it.
    if (pushedBack < 0 || len <= 0) return in->read(b, off, len);
    checkRange(b, off, len);
    b->data[off] = int8_t(read());
    const int rest = in->read(b, off + 1, len - 1);
    return 1 + (rest > 0 ? rest : 0);
}

int64_t DDataInputStream::skip(int64_t n) {
    if (pushedBack < 0 || n <= 0) return in->skip(n);
    pushedBack = -1;
    // The pushed-back byte counts as one byte skipped.
    return 1 + in->skip(n - 1);
}

uint64_t DDataInputStream::readBigEndian(int n) {
    // n must be at most 8; all n bytes are read before any end of stream is checked.
    int bytes[8];
    for (int i = 0; i < n; ++i) bytes[i] = read();
    uint64_t value = 0;
    for (int i = 0; i < n; ++i) {
        if (bytes[i] < 0) DFC_THROW(DEOFException);
        value = value << 8 | uint64_t(bytes[i] & 0xFF);
    }
    return value;
}

void DDataInputStream::readFully(const DbyteArrayPtr& b, int off, int len) {
    checkRange(b, off, len);
    // Loops because a single read may return fewer bytes than asked.
    for (int n = 0; n < len;) {
        int c = read(b, off + n, len - n);
        if (c < 0) DFC_THROW(DEOFException);
        n += c;
    }
}

DStringPtr DDataInputStream::readUTF() {
    int utflen = readUnsignedShort();
    DbyteArrayPtr bytes = new DbyteArray(utflen);
    readFully(bytes);
    auto byte = [&](int i) { return bytes->data[i] & 0xFF; };
    auto continuation = [&](int i) {
        if ((byte(i) & 0xC0) != 0x80) DFC_THROW(DUTFDataFormatException);
        return byte(i) & 0x3F;
    };
    std::u16string units;
    for (int i = 0; i < utflen;) {
        int c = byte(i);
        // Only the 1-, 2- and 3-byte forms are accepted; a continuation byte in lead position or a
        // 4-byte lead throws. For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        switch (c >> 4) {
        case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7:
            units += char16_t(c);
            i += 1;
            break;
        case 12: case 13:
            i += 2;
            if (i > utflen) DFC_THROW(DUTFDataFormatException);
            units += char16_t((c & 0x1F) << 6 | continuation(i - 1));
            break;
        case 14:
            i += 3;
            if (i > utflen) DFC_THROW(DUTFDataFormatException);
            units += char16_t((c & 0x0F) << 12 | continuation(i - 2) << 6 | continuation(i - 1));
            break;
        default: DFC_THROW(DUTFDataFormatException);
        }
    }
    return new DString(units.data(), int(units.size()));
}

}  // namespace dfc::io
