#include "helpparagraphs.h"
#include <algorithm>
#include <string>
#include "excerpt.h"
#include "textbytes.h"
#include "textencoding.h"

using dfc::lang::DbyteArrayPtr;
using dfc::lang::DString;
using dfc::lang::DStringPtr;

namespace {

// Bytes an editor writes as text: printable, blanks, line ends, or part of a UTF-8 character.
bool textByte(uint8_t byte) { return byte >= 0x20 ? byte != 0x7F : byte == '\t' || byte == '\n' || byte == '\r'; }

}  // namespace

HelpParagraphs::HelpParagraphs(const DbyteArrayPtr& bytes)
    : bytes(bytes),
      data(reinterpret_cast<const uint8_t*>(bytes->data)),
      size(bytes->length),
      markLength(int32_t(TextEncoding::markLength(view(0, size)))),
      at(markLength) {
    for (int32_t i = size - 1; i >= at && lastNoText < 0; --i)
        if (!textByte(data[i])) lastNoText = i;
}

bool HelpParagraphs::utf16() const { return TextBytes::utf16(data, std::min(size, TextBytes::opening)); }

bool HelpParagraphs::next(std::string_view* paragraph) {
    if (at == size) return false;
    ++read;
    fault = misfit();
    if (fault) return false;
    *paragraph = view(at + 2, at + 2 + stated());
    at += 2 + stated();
    return true;
}

std::string_view HelpParagraphs::view(int32_t from, int32_t to) const {
    return std::string_view(reinterpret_cast<const char*>(data) + from, size_t(to - from));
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
    // Bytes enough for a quote's characters, read as a text of their own.
    const std::string_view quoted = view(from, std::min(to, from + 4 * (Excerpt::length + 1)));
    const std::u16string units = TextEncoding::of(quoted).decode(quoted, Excerpt::length + 1);
    return Excerpt::quoted(new DString(units.data(), int32_t(units.size())));
}
