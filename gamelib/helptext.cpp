#include "helptext.h"
#include <algorithm>
#include <string>
#include "damagelog.h"
#include "dbytearrayinputstream.h"
#include "ddatainputstream.h"
#include "dexception.h"
#include "dstringbuffer.h"
#include "excerpt.h"
#include "gamelib.h"
#include "textbytes.h"

using dfc::io::DByteArrayInputStream;
using dfc::io::DDataInputStream;
using dfc::io::DDataInputStreamPtr;
using dfc::io::DInputStreamPtr;
using dfc::lang::DbyteArray;
using dfc::lang::DbyteArrayPtr;
using dfc::lang::DExceptionPtr;
using dfc::lang::DString;
using dfc::lang::DStringBuffer;
using dfc::lang::DStringBufferPtr;
using dfc::lang::DStringPtr;

namespace {

// The resource's bytes, all of them: what follows a paragraph is looked at.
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

// The paragraphs of a help text, checked against their stated lengths as they are read. A
// paragraph's length begins with a byte that is no text unless the paragraph holds over 2 KiB,
// more than any help paragraph: so a paragraph's text stands just as long as its length says,
// and text bytes past it, or a byte that is no text inside it, show the two disagree.
class Paragraphs {
public:
    explicit Paragraphs(const DbyteArrayPtr& bytes)
        : bytes(bytes), data(reinterpret_cast<const uint8_t*>(bytes->data)), size(bytes->length) {
        at = TextBytes::markLength(data, std::min(size, TextBytes::opening));
        for (int32_t i = size - 1; i >= at && lastNoText < 0; --i)
            if (!textByte(data[i])) lastNoText = i;
    }

    bool utf16() const { return TextBytes::utf16(data, std::min(size, TextBytes::opening)); }
    bool empty() const { return at == size; }

    // Reads the next paragraph onto text. False at the end of the text, or with what is wrong with
    // the bytes from there on set.
    bool next(const DStringBufferPtr& text) {
        if (at == size) return false;
        ++read;
        fault = misfit();
        if (fault) return false;
        try {
            DDataInputStreamPtr in = new DDataInputStream(new DByteArrayInputStream(bytes, at, 2 + stated()));
            text->append(in->readUTF());
        } catch (DExceptionPtr&) {
            fault = DStringPtr(u" is damaged: its paragraph ") + read +
                    u" is no modified UTF-8; it and what followed are missing";
            return false;
        }
        text->append(u"\n");
        at += 2 + stated();
        return true;
    }

    DStringPtr fault;

private:
    int32_t stated() const { return data[at] << 8 | data[at + 1]; }

    // What is wrong with the paragraph at `at`, or null.
    DStringPtr misfit() const {
        // Text all through is no paragraph: an editor added it.
        if (at > lastNoText)
            return u" holds text past the lengths its paragraphs state, " + excerpt(at, size) + u": it is left out";
        const DStringPtr cut =
            DStringPtr(u" is cut short: its paragraph ") + read + u" lacks its end; what followed is missing";
        if (at + 2 > size) return cut;
        const int32_t text = at + 2, end = text + stated(), stands = textRun(text) - text;
        if (stands == stated()) return nullptr;
        // Text to the end of the bytes, fewer than stated: the text ends inside the paragraph.
        if (end > size && text + stands == size) return cut;
        // The paragraph whole, then only text: what an editor added is told after it.
        if (stands > stated() && end > lastNoText) return nullptr;
        return DStringPtr(u" is damaged: its paragraph ") + read + u" states " + stated() + u" bytes, but " + stands +
               u" stand there, " + excerpt(text, text + stands) + u"; it and what followed are missing";
    }

    // Where the text bytes from `from` on end.
    int32_t textRun(int32_t from) const {
        while (from < size && textByte(data[from])) ++from;
        return from;
    }

    DStringPtr excerpt(int32_t from, int32_t to) const {
        std::u16string units;
        for (int32_t i = from; i < to && int32_t(units.size()) <= Excerpt::length; ++i) units += char16_t(data[i]);
        return Excerpt::quoted(new DString(units.data(), int32_t(units.size())));
    }

    DbyteArrayPtr bytes;
    const uint8_t* data;
    int32_t size;
    int32_t at = 0;
    // The last byte that is no text, or -1.
    int32_t lastNoText = -1;
    // Paragraphs begun.
    int32_t read = 0;
};

}  // namespace

DStringPtr HelpText::read(const DStringPtr& name) {
    Paragraphs paragraphs(bytesOf(name));
    DStringBufferPtr text = new DStringBuffer();
    if (paragraphs.utf16()) {
        nameDamage(name, u" is " + TextBytes::utf16Fault());
    } else if (paragraphs.empty()) {
        nameDamage(name, u" is empty: every text it holds is missing");
    } else {
        while (paragraphs.next(text)) {}
        if (paragraphs.fault) nameDamage(name, paragraphs.fault);
    }
    return text->toString();
}

void HelpText::nameDamage(const DStringPtr& name, const DStringPtr& damage) {
    const DStringPtr entry = GameLib::servingEntry(name);
    DamageLog::name(u"the help " + entry, u"Help: " + entry + damage);
}
