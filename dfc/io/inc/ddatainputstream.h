#pragma once
#include "ddatainputstream.ptr"
#include "dinputstream.h"
#include "dstring.h"

namespace dfc::io {

// Reads big-endian values and modified UTF-8 strings from another stream. Closing or
// resetting it leaves the wrapped stream alone.
class DDataInputStream : public DInputStream {
public:
    explicit DDataInputStream(const DInputStreamPtr& in) : in(in) {}

    int available() override { return int(pushedBack >= 0) + in->available(); }
    int read(const lang::DbyteArrayPtr& b, int off, int len) override;
    int read(const lang::DbyteArrayPtr& b) override { return read(b, 0, b->length); }
    int read() override;
    int64_t skip(int64_t n) override;
    // Gives back the one byte just read, which the next read starts with: a line reader looks
    // one byte past a CR to see whether an LF belongs to it.
    void unread(int byte) { pushedBack = byte & 0xFF; }

    // Each typed reader throws DEOFException when the stream ends inside its value.
    bool readBoolean() { return readBigEndian(1) != 0; }
    int readByte() { return int8_t(readBigEndian(1)); }
    int readUnsignedByte() { return int(readBigEndian(1)); }
    int readShort() { return int16_t(readBigEndian(2)); }
    int readUnsignedShort() { return int(readBigEndian(2)); }
    int readInt() { return int32_t(readBigEndian(4)); }
    int64_t readLong() { return int64_t(readBigEndian(8)); }
    void readFully(const lang::DbyteArrayPtr& b, int off, int len);
    void readFully(const lang::DbyteArrayPtr& b) { readFully(b, 0, b->length); }
    // A 16-bit byte count, then that many bytes of modified UTF-8.
    lang::DStringPtr readUTF();
    static lang::DStringPtr readUTF(const DDataInputStreamPtr& in) { return in->readUTF(); }

private:
    // Reads all n bytes first, so a value cut short still consumes what was there.
    uint64_t readBigEndian(int n);

    DInputStreamPtr in;
    // The byte given back, or -1.
    int pushedBack = -1;
};

}  // namespace dfc::io
