// Texts as editors leave them: a UTF-8 byte-order mark before the first line is passed over, and
// a text saved as UTF-16 is told as such, by every reader of lines.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "byte_arrays.h"
#include "dbytearrayinputstream.h"
#include "ddamageddataexception.h"
#include "ddatainputstream.h"
#include "levellines.h"
#include "text.h"
#include "textbytes.h"

using dfc::io::DByteArrayInputStream;
using dfc::io::DDamagedDataExceptionPtr;
using dfc::io::DDataInputStream;
using dfc::io::DDataInputStreamPtr;

namespace {

DDataInputStreamPtr streamOf(const std::string& bytes) {
    return new DDataInputStream(new DByteArrayInputStream(bytesOf(bytes)));
}

// What a reader of the stream gets, byte by byte to its end.
std::string readThrough(const TextBytesPtr& text) {
    std::string bytes;
    for (int byte; (byte = text->read()) >= 0;) bytes += char(byte);
    return bytes;
}

}  // namespace

TEST(TextBytes, AMarkIsPassedOverAndUtf16IsTold) {
    const std::string lines = "a=1\r\nb=2\r\n";
    // A help text: each paragraph after its length in two bytes.
    const std::string help = std::string{'\0', '\x05'} + "first" + std::string{'\0', '\x06'} + "second";
    const std::string helpAfterAnEmptyParagraph = std::string{'\0', '\0', '\0', '\x03'} + "abc";
    const struct {
        const char* what;
        std::string bytes;
        bool utf16;
        std::string read;  // when not UTF-16
    } cases[] = {
        {"plain", lines, false, lines},
        {"after a UTF-8 mark", byteOrderMark + lines, false, lines},
        {"a mark alone", byteOrderMark, false, ""},
        {"the start of a mark only", "\xEF\xBBx\r\n", false, "\xEF\xBBx\r\n"},
        {"a mark past the start stays", "x" + byteOrderMark, false, "x" + byteOrderMark},
        {"empty", "", false, ""},
        {"one byte", "a", false, "a"},
        {"UTF-16 with its mark", savedAsUtf16(lines, true, true), true, ""},
        {"UTF-16 with its mark, high byte first", savedAsUtf16(lines, false, true), true, ""},
        {"UTF-16 without a mark", savedAsUtf16(lines, true, false), true, ""},
        {"UTF-16 without a mark, high byte first", savedAsUtf16(lines, false, false), true, ""},
        {"UTF-16 of two characters", savedAsUtf16("a=", true, false), true, ""},
        {"UTF-16 of one character is too short to tell", savedAsUtf16("a", true, false), false,
         savedAsUtf16("a", true, false)},
        // A help text's lengths hold zero bytes, never in every unit of one half of its start.
        {"a help text", help, false, help},
        {"a help text beginning with an empty paragraph", helpAfterAnEmptyParagraph, false, helpAfterAnEmptyParagraph},
        {"a help text saved as UTF-16 without a mark", savedAsUtf16(help, true, false), true, ""},
    };
    for (const auto& c : cases) {
        const TextBytesPtr text = new TextBytes(new DByteArrayInputStream(bytesOf(c.bytes)));
        EXPECT_EQ(text->isUtf16(), c.utf16) << c.what;
        if (c.utf16) continue;
        EXPECT_EQ(text->available(), int(c.read.size())) << c.what;
        EXPECT_EQ(readThrough(text), c.read) << c.what;
        EXPECT_EQ(text->read(), -1) << c.what;
    }
}

// A level text reads as without its mark; one saved as UTF-16 is refused as such, whatever its
// rows would have counted.
TEST(TextBytes, ALevelTextAfterAMarkReadsAsWithoutItAndUtf16IsRefused) {
    const std::string rows = "ab.\r\n.ba\r\n";
    for (const std::string& bytes : {rows, byteOrderMark + rows}) {
        LevelLines lines(streamOf(bytes), u"r.txt");
        EXPECT_EQ(narrow(lines.row(1, 2, 3, u"ab.")), "ab.");
        EXPECT_EQ(narrow(lines.row(2, 2, 3, u"ab.")), ".ba");
        lines.end();
    }
    for (const std::string& bytes : {savedAsUtf16(rows, true, true), savedAsUtf16(rows, false, false)}) {
        try {
            LevelLines lines(streamOf(bytes), u"r.txt");
            ADD_FAILURE() << "read";
        } catch (DDamagedDataExceptionPtr& e) {
            EXPECT_EQ(narrow(e->getMessage()), "r.txt: the text is saved as UTF-16: save it as plain text");
        }
    }
}
