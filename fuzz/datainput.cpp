// The big-endian data stream over bytes: a mix of typed reads, each chosen by the byte before
// it, to the input's end. Its seeds, in fuzz/corpus/datainput, hold each read whole; a game
// entry, whose first string length would swallow the rest, does not.
// Seeds:
// Timeout: 20 s
#include "dioexception.h"
#include "fuzz_app.h"
#include "fuzz_target.h"

namespace {

// A string that is no modified UTF-8 is read past: its bytes are taken before they are decoded.
void readString(const dfc::io::DDataInputStreamPtr& in) {
    try {
        in->readUTF();
    } catch (dfc::io::DUTFDataFormatExceptionPtr&) {}
}

void readOne(const dfc::io::DDataInputStreamPtr& in) {
    switch (in->readUnsignedByte() % 10) {
        case 0: readString(in); break;
        case 1: in->readInt(); break;
        case 2: in->readLong(); break;
        case 3: in->readShort(); break;
        case 4: in->readUnsignedShort(); break;
        case 5: in->readBoolean(); break;
        case 6: in->skip(in->readUnsignedByte()); break;
        case 7: in->readFully(new dfc::lang::DbyteArray(in->readUnsignedByte())); break;
        case 8: {
            // A range within the array: its end at most the array's.
            const int offset = in->readUnsignedByte() % 17;
            in->read(new dfc::lang::DbyteArray(16), offset, in->readUnsignedByte() % (17 - offset));
            break;
        }
        default: in->available(); break;
    }
}

// Whether the reads ended with the input, none of them cut short.
bool readTyped(const uint8_t* data, size_t size) {
    dfc::io::DDataInputStreamPtr in = fuzz::dataStream(data, size);
    try {
        while (in->available() > 0) readOne(in);
        return true;
    } catch (dfc::io::DIOExceptionPtr&) {
        return false;
    }
}

const fuzz::Target target("datainput", readTyped);

}  // namespace
