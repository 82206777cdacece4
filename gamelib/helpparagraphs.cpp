#include "helpparagraphs.h"
#include <algorithm>
#include <string>
#include "dbytearrayinputstream.h"
#include "ddatainputstream.h"
#include "dexception.h"
#include "excerpt.h"
#include "textbytes.h"

using dfc::io::DByteArrayInputStream;
using dfc::io::DDataInputStream;
using dfc::io::DDataInputStreamPtr;
using dfc::lang::DbyteArrayPtr;
using dfc::lang::DExceptionPtr;
using dfc::lang::DString;
using dfc::lang::DStringBufferPtr;
using dfc::lang::DStringPtr;

namespace {

// Bytes an editor writes as text: printable, blanks, line ends, or part of a UTF-8 character.
bool textByte(uint8_t byte) { return byte >= 0x20 ? byte != 0x7F : byte == '\t' || byte == '\n' || byte == '\r'; }

}  // namespace

HelpParagraphs::HelpParagraphs(const DbyteArrayPtr& bytes)
    : bytes(bytes), data(reinterpret_cast<const uint8_t*>(bytes->data)), size(bytes->length) {
    at = TextBytes::markLength(data, std::min(size, TextBytes::opening));
    for (int32_t i = size - 1; i >= at && lastNoText < 0; --i)
        if (!textByte(data[i])) lastNoText = i;
}

bool HelpParagraphs::utf16() const { return TextBytes::utf16(data, std::min(size, TextBytes::opening)); }

bool HelpParagraphs::next(const DStringBufferPtr& text) {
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

DStringPtr HelpParagraphs::misfit() const {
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

int32_t HelpParagraphs::textRun(int32_t from) const {
    while (from < size && textByte(data[from])) ++from;
    return from;
}

DStringPtr HelpParagraphs::excerpt(int32_t from, int32_t to) const {
    std::u16string units;
    for (int32_t i = from; i < to && int32_t(units.size()) <= Excerpt::length; ++i) units += char16_t(data[i]);
    return Excerpt::quoted(new DString(units.data(), int32_t(units.size())));
}
