/*
 * Checks the data streams end to end: each test writes values through a data output stream into a
 * byte-array sink and compares the exact bytes, or reads given bytes back through a data input
 * stream over a byte-array source. Values are big-endian, and strings use the modified UTF-8 form
 * behind a two-byte count. The tests fix what is consumed or written when input is short,
 * malformed or too long. A byte given back with unread is read first by every read path, and
 * closing the reader and closing the writer act differently on the stream each wraps.
 */
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "byte_arrays.h"
#include "dbytearrayinputstream.h"
#include "dbytearrayoutputstream.h"
#include "ddatainputstream.h"
#include "ddataoutputstream.h"
#include "dioexception.h"
#include "text.h"

using namespace dfc::io;
using namespace dfc::lang;

namespace {

// Builds a fresh reader over the given bytes, so each case starts with nothing consumed and
// available() counts exactly those bytes.
DDataInputStreamPtr readerOf(const std::string& bytes) {
    return new DDataInputStream(new DByteArrayInputStream(bytesOf(bytes)));
}

// What a writer leaves in a byte-array stream.
std::string written(const std::function<void(DDataOutputStream&)>& write) {
    DByteArrayOutputStreamPtr sink = new DByteArrayOutputStream();
    DDataOutputStreamPtr out = new DDataOutputStream(sink);
    write(*out);
    // The sink's array can be longer than what was written (the last test sees 64 for 11 bytes),
    // so only size() bytes are copied out.
    return std::string(reinterpret_cast<const char*>(sink->toByteArray()->data), size_t(sink->size()));
}

// The length is passed explicitly, so embedded zero units, as in the second modified UTF-8 case,
// stay in the string.
DStringPtr units(const std::u16string& text) { return new DString(text.data(), int(text.size())); }

}  // namespace

// Each case is checked three ways: the exact bytes written, the value read back from those bytes,
// and that the read took all of them. writeByte(0x180) keeps only the low eight bits, 0x80, which
// reads as -128 signed and 128 unsigned; a short of -2 is 0xff 0xfe, which reads as 65534
// unsigned.
TEST(DataStreams, ValuesAreBigEndianAndReadBack) {
    struct Case {
        const char* name;
        std::function<void(DDataOutputStream&)> write;
        std::string bytes;
        std::function<int64_t(DDataInputStream&)> read;
        int64_t value;
    } cases[] = {
        {"true", [](auto& o) { o.writeBoolean(true); }, "\x01", [](auto& i) { return i.readBoolean(); }, 1},
        {"false", [](auto& o) { o.writeBoolean(false); }, std::string(1, '\0'), [](auto& i) { return i.readBoolean(); },
         0},
        {"byte", [](auto& o) { o.writeByte(-128); }, "\x80", [](auto& i) { return i.readByte(); }, -128},
        {"unsigned byte", [](auto& o) { o.writeByte(0x180); }, "\x80", [](auto& i) { return i.readUnsignedByte(); },
         128},
        {"short", [](auto& o) { o.writeShort(-2); }, "\xff\xfe", [](auto& i) { return i.readShort(); }, -2},
        {"unsigned short", [](auto& o) { o.writeShort(-2); }, "\xff\xfe", [](auto& i) { return i.readUnsignedShort(); },
         65534},
        {"char", [](auto& o) { o.writeChar(0x1234); }, "\x12\x34", [](auto& i) { return i.readUnsignedShort(); },
         0x1234},
        {"int", [](auto& o) { o.writeInt(-2); }, "\xff\xff\xff\xfe", [](auto& i) { return i.readInt(); }, -2},
        {"int order", [](auto& o) { o.writeInt(0x01020304); }, "\x01\x02\x03\x04", [](auto& i) { return i.readInt(); },
         0x01020304},
        {"long", [](auto& o) { o.writeLong(0x0102030405060708); }, "\x01\x02\x03\x04\x05\x06\x07\x08",
         [](auto& i) { return i.readLong(); }, 0x0102030405060708},
        {"negative long", [](auto& o) { o.writeLong(-3); }, "\xff\xff\xff\xff\xff\xff\xff\xfd",
         [](auto& i) { return i.readLong(); }, -3},
    };
    for (auto& c : cases) {
        EXPECT_EQ(written(c.write), c.bytes) << c.name;
        DDataInputStreamPtr in = readerOf(c.bytes);
        EXPECT_EQ(c.read(*in), c.value) << c.name;
        // A count of zero shows the read took exactly the bytes of its value, no fewer and no
        // more.
        EXPECT_EQ(in->available(), 0) << c.name;
    }
}

// Only zero reads as false; 0x7f, neither 0 nor 1, still reads as true.
TEST(DataStreams, AnyNonZeroByteIsTrue) { EXPECT_TRUE(readerOf("\x7f")->readBoolean()); }

// The first two bytes are a big-endian count of the bytes that follow, not of characters. "A",
// NUL, é, € take 1 + 2 + 2 + 3 = 8 bytes, because NUL is written in the two-byte form. A character
// beyond 16 bits is written as its two surrogate units of three bytes each, giving a count of 6.
// The empty string is just a zero count.
TEST(DataStreams, ModifiedUtf8) {
    struct Case {
        std::u16string text;
        std::string bytes;
    } cases[] = {
        {u"", std::string(2, '\0')},
        {std::u16string(u"A\0\u00e9\u20ac", 4), std::string("\x00\x08\x41\xc0\x80\xc3\xa9\xe2\x82\xac", 10)},
        {u"\u007f\u0080\u07ff\u0800\uffff", std::string("\x00\x0b\x7f\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf", 13)},
        {u"\U0001F600", std::string("\x00\x06\xed\xa0\xbd\xed\xb8\x80", 8)},
    };
    for (auto& c : cases) {
        EXPECT_EQ(written([&](auto& o) { o.writeUTF(units(c.text)); }), c.bytes);
        DStringPtr back = readerOf(c.bytes)->readUTF();
        // Compared as raw UTF-16 units with the length the string reports, so a zero unit or a
        // surrogate pair must come back unchanged.
        EXPECT_EQ(std::u16string(back->chars(), size_t(back->length())), c.text);
    }
}

// The reader accepts forms the writer never makes: a bare zero byte as one unit, and the overlong
// pair 0xc1 0x81, which decodes as (0x01 << 6) | 0x01 = 0x41, "A".
TEST(DataStreams, LaxFormsAreAccepted) {
    EXPECT_TRUE(readerOf(std::string("\x00\x01\x00", 3))->readUTF()->length() == 1);
    EXPECT_EQ(narrow(readerOf(std::string("\x00\x02\xc1\x81", 4))->readUTF()), "A");
}

// A group that runs past the count, a byte that can neither start nor continue a group, and a
// four-byte lead are format errors. Only running out of stream, before the count or before all
// counted bytes, is end of file. A count of 3 followed by two bytes is end of file, while a count
// of 1 followed by a two-byte lead is a format error.
TEST(DataStreams, MalformedUtf8) {
    struct Case {
        const char* name;
        std::string bytes;
        bool endOfFile;  // else a format error
    } cases[] = {
        {"two-byte group cut by the count", std::string("\x00\x01\xc3", 3), false},
        {"three-byte group cut by the count", std::string("\x00\x02\xe2\x82", 4), false},
        {"bad continuation", std::string("\x00\x02\xc3\x41", 4), false},
        {"bad third byte", std::string("\x00\x03\xe2\x82\x41", 5), false},
        {"continuation as lead", std::string("\x00\x01\x80", 3), false},
        {"four-byte lead", std::string("\x00\x04\xf0\x9f\x98\x80", 6), false},
        {"bytes cut short", std::string("\x00\x03\x41\x42", 4), true},
        {"count cut short", std::string("\x00", 1), true},
        {"nothing", std::string(), true},
    };
    for (auto& c : cases) {
        try {
            readerOf(c.bytes)->readUTF();
            // Reaching here means readUTF returned; an exception of any other type escapes the try
            // and fails the test.
            ADD_FAILURE() << c.name << ": no exception";
        } catch (DEOFExceptionPtr&) {
            EXPECT_TRUE(c.endOfFile) << c.name;
        } catch (DUTFDataFormatExceptionPtr&) {
            EXPECT_FALSE(c.endOfFile) << c.name;
        }
    }
}

TEST(DataStreams, LongestStringFitsAndOneMoreUnitWritesNothing) {
    // Each U+0800 takes three bytes, so 21845 units make 65535 bytes, the largest count two bytes
    // can hold; with the count, the output is 65537 bytes and the count is 0xffff.
    std::u16string longest(21845, u'\u0800');
    std::string bytes = written([&](auto& o) { o.writeUTF(units(longest)); });
    EXPECT_EQ(bytes.size(), 65537u);
    EXPECT_EQ(bytes.substr(0, 2), "\xff\xff");
    EXPECT_EQ(readerOf(bytes)->readUTF()->length(), 21845);

    DByteArrayOutputStreamPtr sink = new DByteArrayOutputStream();
    DDataOutputStreamPtr out = new DDataOutputStream(sink);
    // One more unit would need 65538 bytes, so writeUTF throws, and the empty sink shows the
    // length is checked before any byte is written.
    EXPECT_THROW(out->writeUTF(units(longest + u'\u0800')), DUTFDataFormatExceptionPtr);
    EXPECT_EQ(sink->size(), 0);
}

TEST(DataStreams, ValueCutShortConsumesWhatWasThere) {
    DDataInputStreamPtr in = readerOf("\x01\x02");
    EXPECT_THROW(in->readInt(), DEOFExceptionPtr);
    // The failed readInt still consumed both bytes: nothing is left, and the next read reports end
    // with -1.
    EXPECT_EQ(in->available(), 0);
    EXPECT_EQ(in->read(), -1);
}

// A byte given back is read first, by every way of reading, and counted as available.
TEST(DataStreams, ByteGivenBackIsReadFirst) {
    const std::function<std::string(DDataInputStream&)> ways[] = {
        [](DDataInputStream& in) {
            const char first = char(in.read());
            return std::string{first, char(in.read())};
        },
        [](DDataInputStream& in) {
            // A three-byte array takes the pushed-back byte and both source bytes in one read;
            // only the count actually read is kept.
            DbyteArrayPtr b = new DbyteArray(3);
            const int got = in.read(b);
            return std::string(reinterpret_cast<const char*>(b->data), size_t(got));
        },
        [](DDataInputStream& in) { return std::to_string(in.readUnsignedShort()); },
        [](DDataInputStream& in) {
            const int64_t skipped = in.skip(2);
            return std::to_string(skipped) + char(in.read());
        },
    };
    // The unsigned short is 'a' << 8 | 'b' = 97 * 256 + 98 = 24930, and skip(2) passes 'a' and
    // 'b', returns 2 and leaves 'c' for the next read.
    const std::string expected[] = {"ab", "abc", std::to_string('a' << 8 | 'b'), "2c"};
    for (size_t i = 0; i < std::size(ways); ++i) {
        DDataInputStreamPtr in = readerOf("xbc");
        in->read();
        // Reading 'x' and then giving back 'a' leaves the stream as "abc": one pushed-back byte
        // plus the two unread ones, which available() must count as 3.
        in->unread('a');
        EXPECT_EQ(in->available(), 3);
        EXPECT_EQ(ways[i](*in), expected[i]) << "way " << i;
    }
    DDataInputStreamPtr last = readerOf("z");
    // Giving back the byte just read from a one-byte source yields it once more, and then end of
    // stream.
    last->unread(last->read());
    EXPECT_EQ(last->read(), 'z');
    EXPECT_EQ(last->read(), -1);
}

TEST(DataStreams, CharsWriteTwoBytesPerUnit) {
    // Unlike writeUTF, writeChars writes no count and no modified UTF-8: each UTF-16 unit becomes
    // two big-endian bytes, so "A€" is four bytes.
    EXPECT_EQ(written([](auto& o) { o.writeChars(u"A\u20ac"); }), std::string("\x00\x41\x20\xac", 4));
}

TEST(DataStreams, ReadFullyFillsOrThrows) {
    DDataInputStreamPtr in = readerOf("abcde");
    DbyteArrayPtr b = new DbyteArray(4);
    // Fills three bytes from index 1 and leaves index 0 untouched.
    in->readFully(b, 1, 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b->data) + 1, 3), "abc");
    // Only "de" remains for a four-byte array, so readFully throws end of file rather than
    // returning a partial fill.
    EXPECT_THROW(in->readFully(b), DEOFExceptionPtr);
    // Offset 2 plus length 3 passes the array's length of 4, which is refused as out of bounds.
    EXPECT_THROW(in->readFully(b, 2, 3), DIndexOutOfBoundsExceptionPtr);
}

TEST(DataStreams, ClosingTheReaderLeavesTheSourceClosingTheWriterClosesTheSink) {
    DByteArrayInputStreamPtr source = new DByteArrayInputStream(bytesOf("ab"));
    DDataInputStreamPtr in = new DDataInputStream(source);
    in->close();
    // The source still yields its first byte after the reader is closed, so closing the data
    // reader left it open.
    EXPECT_EQ(source->read(), 'a');

    DByteArrayOutputStreamPtr sink = new DByteArrayOutputStream();
    DDataOutputStreamPtr out = new DDataOutputStream(sink);
    out->writeByte(1);
    out->close();
    // After the writer is closed, the sink gives back a null array, so closing the data writer
    // also closed the sink.
    EXPECT_TRUE(sink->toByteArray().isNull());
}

TEST(DataStreams, MissingWrappedStreamNamesItsClass) {
    DDataInputStreamPtr in = new DDataInputStream(DInputStreamPtr());
    try {
        in->readInt();
        FAIL();
    } catch (DNullPointerExceptionPtr& e) {
        // The message begins with the class name of the missing stream.
        EXPECT_TRUE(e->getMessage()->startsWith(u"DInputStream "));
    }
    DDataOutputStreamPtr out = new DDataOutputStream(DOutputStreamPtr());
    EXPECT_THROW(out->writeInt(1), DNullPointerExceptionPtr);
    // The static readUTF takes the stream as its argument and refuses a null one in the same way.
    EXPECT_THROW(DDataInputStream::readUTF(DDataInputStreamPtr()), DNullPointerExceptionPtr);
}

TEST(ByteArrayOutputStream, ToStringReadsTheStringWrittenFirst) {
    DByteArrayOutputStreamPtr sink = new DByteArrayOutputStream();
    DDataOutputStreamPtr out = new DDataOutputStream(sink);
    out->writeUTF(u"score");
    out->writeInt(7);
    // The sink's toString reads the string written first with writeUTF; the int written after it
    // plays no part.
    EXPECT_EQ(narrow(sink->toString()), "score");
    // Only 2 + 5 + 4 = 11 bytes were written, yet the array is 64 long, which is why the written
    // helper relies on size().
    EXPECT_EQ(sink->toByteArray()->length, 64);
}
