#include "helptext.h"
#include <string>
#include "damagelog.h"
#include "dbytearrayinputstream.h"
#include "ddatainputstream.h"
#include "dexception.h"
#include "dioexception.h"
#include "dstringbuffer.h"
#include "excerpt.h"
#include "gamelib.h"

using dfc::io::DByteArrayInputStream;
using dfc::io::DDataInputStream;
using dfc::io::DDataInputStreamPtr;
using dfc::io::DEOFExceptionPtr;
using dfc::io::DInputStreamPtr;
using dfc::lang::DbyteArray;
using dfc::lang::DbyteArrayPtr;
using dfc::lang::DExceptionPtr;
using dfc::lang::DString;
using dfc::lang::DStringBuffer;
using dfc::lang::DStringBufferPtr;
using dfc::lang::DStringPtr;

namespace {

// The resource's bytes, all of them: what follows a paragraph that runs past the end is looked at.
DbyteArrayPtr bytesOf(const DStringPtr& name) {
    DInputStreamPtr in = GameLib::openResource(name);
    DDataInputStreamPtr reading = new DDataInputStream(in);
    DbyteArrayPtr bytes = new DbyteArray(in->available());
    reading->readFully(bytes);
    in->close();
    return bytes;
}

// Bytes an editor writes as text: printable, blanks, line ends, or part of a UTF-8 character.
bool textByte(uint8_t byte) { return byte >= 0x20 ? byte != 0x7F : byte == '\t' || byte == '\n' || byte == '\r'; }

DStringPtr excerptFrom(const DbyteArrayPtr& bytes, int32_t at) {
    std::u16string units;
    for (int32_t i = at; i < bytes->length && int32_t(units.size()) <= Excerpt::length; ++i)
        units += char16_t(uint8_t(bytes->data[i]));
    return Excerpt::quoted(new DString(units.data(), int32_t(units.size())));
}

}  // namespace

DStringPtr HelpText::read(const DStringPtr& name) {
    const DbyteArrayPtr bytes = bytesOf(name);
    DDataInputStreamPtr strings = new DDataInputStream(new DByteArrayInputStream(bytes));
    DStringBufferPtr text = new DStringBuffer();
    int32_t paragraphs = 0, at = 0;
    try {
        // The text ends where its bytes do: a paragraph begun and not finished is damage.
        for (; strings->available() > 0; ++paragraphs) {
            at = bytes->length - strings->available();
            text->append(strings->readUTF());
            text->append(u"\n");
        }
        if (paragraphs == 0) nameDamage(name, u" is empty: every text it holds is missing");
    } catch (DEOFExceptionPtr&) {
        nameDamage(name, runOut(bytes, at, paragraphs));
    } catch (DExceptionPtr&) {
        nameDamage(name, DStringPtr(u" is damaged: its paragraph ") + (paragraphs + 1) +
                             u" is no modified UTF-8; it and what followed are missing");
    }
    return text->toString();
}

// A paragraph's length begins with a byte that is no text unless the paragraph holds over 2 KiB,
// more than any help paragraph: bytes that are text all through were added by an editor.
DStringPtr HelpText::runOut(const DbyteArrayPtr& bytes, int32_t at, int32_t paragraphs) {
    for (int32_t i = at; i < bytes->length; ++i)
        if (!textByte(uint8_t(bytes->data[i])))
            return DStringPtr(u" is cut short: its paragraph ") + (paragraphs + 1) +
                   u" lacks its end; what followed is missing";
    return u" holds text past the lengths its paragraphs state, " + excerptFrom(bytes, at) + u": it is left out";
}

void HelpText::nameDamage(const DStringPtr& name, const DStringPtr& damage) {
    const DStringPtr entry = GameLib::servingEntry(name);
    DamageLog::name(u"the help " + entry, u"Help: " + entry + damage);
}
