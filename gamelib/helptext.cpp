/*
 * Turns a help resource into one string of paragraphs, each ended by a line feed. It reads the
 * whole resource into bytes and has HelpParagraphs split and check them. It then chooses the
 * encoding from all the paragraphs at once and decodes and appends each one. UTF-16, an empty
 * text, a paragraph fault and the first letter no font draws are each logged through DamageLog
 * under the serving entry, and the paragraphs read before a fault are still returned.
 */
#include "helptext.h"
#include <algorithm>
#include "damagelog.h"
#include "ddatainputstream.h"
#include "dstringbuffer.h"
#include "gamelib.h"
#include "helpparagraphs.h"
#include "lettering.h"
#include "textbytes.h"

using dfc::io::DDataInputStream;
using dfc::io::DDataInputStreamPtr;
using dfc::io::DInputStreamPtr;
using dfc::lang::DbyteArray;
using dfc::lang::DbyteArrayPtr;
using dfc::lang::DString;
using dfc::lang::DStringBuffer;
using dfc::lang::DStringBufferPtr;
using dfc::lang::DStringPtr;

namespace {

// The resource's bytes, all of them: what follows a paragraph is looked at.
DbyteArrayPtr bytesOf(const DStringPtr& name) {
    DInputStreamPtr in = GameLib::openResource(name);
    DDataInputStreamPtr reading = new DDataInputStream(in);
    // The array is sized by what the stream reports as available and is then filled by readFully.
    DbyteArrayPtr bytes = new DbyteArray(in->available());
    reading->readFully(bytes);
    in->close();
    return bytes;
}

}  // namespace

DStringPtr HelpText::read(const DStringPtr& name) {
    HelpParagraphs paragraphs(bytesOf(name));
    DStringBufferPtr text = new DStringBuffer();
    if (paragraphs.utf16()) {
        nameDamage(name, u"the help ", u" is " + TextBytes::utf16Fault());
    } else if (paragraphs.empty()) {
        nameDamage(name, u"the help ", u" is empty: every text it holds is missing");
    } else {
        std::vector<std::string_view> read;
        for (std::string_view paragraph; paragraphs.next(&paragraph);) read.push_back(paragraph);
        // A fault stops the reading, but the paragraphs read before it are still appended below.
        if (paragraphs.fault) nameDamage(name, u"the help ", paragraphs.fault);
        append(name, read, encodingOf(paragraphs, read), text);
    }
    return text->toString();
}

// The lengths between the paragraphs are no text: the paragraphs alone tell the encoding.
TextEncoding HelpText::encodingOf(const HelpParagraphs& paragraphs, const std::vector<std::string_view>& read) {
    // A byte-order mark settles the encoding as UTF-8. Otherwise every paragraph must be valid
    // UTF-8, so one paragraph that is not decides the encoding for the whole text.
    return TextEncoding(paragraphs.marked() || std::all_of(read.begin(), read.end(),
                                                           [](std::string_view p) { return TextEncoding::isUtf8(p); }));
}

void HelpText::append(const DStringPtr& name, const std::vector<std::string_view>& read, const TextEncoding& encoding,
                      const DStringBufferPtr& text) {
    bool undrawnNamed = false;
    for (size_t i = 0; i < read.size(); ++i) {
        const std::u16string units = encoding.decode(read[i]);
        const DStringPtr paragraph = new DString(units.data(), int32_t(units.size()));
        // Only the first paragraph holding a letter no font draws is logged; later ones are
        // appended without a report.
        if (!undrawnNamed)
            if (const DStringPtr undrawn = Lettering::fault(paragraph)) {
                nameDamage(name, u"the letters of ", DStringPtr(u", paragraph ") + int32_t(i + 1) + u": " + undrawn);
                undrawnNamed = true;
            }
        text->append(paragraph);
        text->append(u"\n");
    }
}

void HelpText::nameDamage(const DStringPtr& name, const DStringPtr& fault, const DStringPtr& damage) {
    const DStringPtr entry = GameLib::servingEntry(name);
    DamageLog::name(fault + entry, u"Help: " + entry + damage);
}
