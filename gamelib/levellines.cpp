#include "levellines.h"
#include "dioexception.h"
#include "levelfault.h"
#include "stringmanager.h"
#include "textbytes.h"

using dfc::io::DDataInputStream;
using dfc::io::DDataInputStreamPtr;
using dfc::io::DEOFExceptionPtr;
using dfc::lang::DStringPtr;

LevelLines::LevelLines(const DDataInputStreamPtr& in, const DStringPtr& entry) : entry(entry) {
    const TextBytesPtr text = new TextBytes(in);
    if (text->isUtf16()) LevelFault::inFile(entry, u"the text is " + TextBytes::utf16Fault());
    this->in = new DDataInputStream(text);
}

DStringPtr LevelLines::next(const DStringPtr& what) {
    DStringPtr line;
    try {
        line = StringManager::readLine(in);
    } catch (DEOFExceptionPtr&) {
        LevelFault::inFile(entry, DStringPtr(u"the file ends before line ") + (number + 1) + u", " + what);
    }
    number += 1;
    return line ? line : DStringPtr(u"");
}

DStringPtr LevelLines::cells(int32_t count, const DStringPtr& what) {
    const DStringPtr line = next(what);
    // The reader keeps no more of a line than this: a longer one is told by that much.
    const bool kept = line->length() >= StringManager::longestLine;
    if (line->length() != count)
        refuse(DStringPtr(u"") + line->length() + (kept ? u" cells or more, not " : u" cells, not ") + count);
    return line;
}

DStringPtr LevelLines::row(int32_t row, int32_t rows, int32_t count, const DStringPtr& known) {
    const DStringPtr line = cells(count, DStringPtr(u"row ") + row + u" of " + rows);
    for (int32_t column = 0; column < count; ++column)
        if (known->indexOf(line->charAt(column)) < 0)
            refuseCell(column, LevelFault::unknownCell(line->charAt(column), known));
    return line;
}

void LevelLines::end() {
    try {
        StringManager::readLine(in);
    } catch (DEOFExceptionPtr&) {
        return;
    }
    number += 1;
    refuse(DStringPtr(u"a line past the last, line ") + (number - 1));
}

void LevelLines::refuse(const DStringPtr& what) const { LevelFault::at(entry, place(), what); }

void LevelLines::refuseCell(int32_t column, const DStringPtr& what) const {
    LevelFault::at(entry, place() + u", column " + (column + 1), what);
}

DStringPtr LevelLines::place() const { return DStringPtr(u"line ") + number; }
