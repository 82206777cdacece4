#include "helptext.h"
#include "damagelog.h"
#include "ddatainputstream.h"
#include "dstringbuffer.h"
#include "gamelib.h"
#include "helpparagraphs.h"
#include "textbytes.h"

using dfc::io::DDataInputStream;
using dfc::io::DDataInputStreamPtr;
using dfc::io::DInputStreamPtr;
using dfc::lang::DbyteArray;
using dfc::lang::DbyteArrayPtr;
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

}  // namespace

DStringPtr HelpText::read(const DStringPtr& name) {
    HelpParagraphs paragraphs(bytesOf(name));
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
