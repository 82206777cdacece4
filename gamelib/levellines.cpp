/*
 * Reads a level text line by line, keeping in number how many lines have been read, so every
 * refusal names the line just read. row checks a line for a tab, then its length through measured,
 * then each cell against known, then the cells allowed once through noteOnce. Cells allowed once
 * must be set by once before the rows that hold them are read, and end is meant to follow the last
 * row.
 */
#include "levellines.h"
#include "dioexception.h"
#include "levelfault.h"
#include "stringmanager.h"
#include "textbytes.h"

using dfc::io::DDataInputStreamPtr;
using dfc::io::DEOFExceptionPtr;
using dfc::lang::DStringPtr;

LevelLines::LevelLines(const DDataInputStreamPtr& in, const DStringPtr& entry) : entry(entry) {
    text = new TextBytes(in);
    // The check is made here, so no line of a UTF-16 text is ever read as lines.
    if (text->isUtf16()) LevelFault::inFile(entry, u"the text is " + TextBytes::utf16Fault());
}

DStringPtr LevelLines::next(const DStringPtr& what) {
    DStringPtr line;
    try {
        line = StringManager::readLine(text);
    } catch (DEOFExceptionPtr&) {
        LevelFault::inFile(entry, DStringPtr(u"the file ends before line ") + (number + 1) + u", " + what);
    }
    number += 1;
    // A null line from the reader is returned as empty.
    return line ? line : DStringPtr(u"");
}

DStringPtr LevelLines::cells(int32_t count, const DStringPtr& what) { return measured(next(what), count, false); }

// A tab or trimmed blanks are an editor's doing: told as such, not only by the count they leave.
DStringPtr LevelLines::row(int32_t row, int32_t rows, int32_t count, const DStringPtr& known) {
    const DStringPtr line = next(DStringPtr(u"row ") + row + u" of " + rows);
    const int32_t tab = line->indexOf(u'\t');
    // The tab is checked before the length, so it is named as a tab and not only by the wrong
    // count it leaves.
    if (tab >= 0) refuseCell(tab, u"a tab stands where cells do");
    // Blanks count as cells only when the format's cells include the blank.
    measured(line, count, known->indexOf(u' ') >= 0);
    for (int32_t column = 0; column < count; ++column)
        if (known->indexOf(line->charAt(column)) < 0)
            refuseCell(column, LevelFault::unknownCell(line->charAt(column), known));
    noteOnce(line);
    return line;
}

DStringPtr LevelLines::measured(const DStringPtr& line, int32_t count, bool blanksAreCells) const {
    if (line->length() == count) return line;
    const DStringPtr counted = DStringPtr(u"") + line->length();
    // The reader keeps no more of a line than this: a longer one is told by that much.
    if (line->length() >= StringManager::longestLine) refuse(counted + u" cells or more, not " + count);
    // For example, with count 5 and blank cells, the line "##" gives "2 cells, not 5, as if the
    // blanks ending it were cut". A line that ends in a blank, or an empty line, also takes the
    // hint when it is short.
    const bool trimmed =
        blanksAreCells && line->length() < count && (line->length() == 0 || line->charAt(line->length() - 1) != u' ');
    refuse(counted + u" cells, not " + count +
           (trimmed ? u", as if the blanks ending it were cut: blanks are cells" : u""));
}

void LevelLines::once(const DStringPtr& cells) {
    onceCells = cells;
    firstAt.assign(size_t(cells->length()), Place{});
}

void LevelLines::noteOnce(const DStringPtr& line) {
    for (int32_t column = 0; column < line->length(); ++column) {
        const int32_t which = onceCells->indexOf(line->charAt(column));
        if (which < 0) continue;
        Place& first = firstAt[size_t(which)];
        if (first.line > 0)
            refuseCell(column, u"a second " + LevelFault::quotedCell(onceCells->charAt(which)) +
                                   u", the first on line " + first.line + u", column " + first.column +
                                   u"; it may stand once");
        // The line is the one just read and the column counts from 1, as in the message above.
        first = Place{number, column + 1};
    }
}

void LevelLines::end() {
    // The last line the format has, kept for the message while number moves on past it.
    const int32_t last = number;
    for (;;) {
        DStringPtr line;
        try {
            line = StringManager::readLine(text);
        } catch (DEOFExceptionPtr&) {
            return;
        }
        number += 1;
        // Only a non-null line is refused; the message names the format's last line, while place
        // names the line just read.
        if (line) refuse(DStringPtr(u"a line past the last, line ") + last);
    }
}

void LevelLines::refuse(const DStringPtr& what) const { LevelFault::at(entry, place(), what); }

void LevelLines::refuseCell(int32_t column, const DStringPtr& what) const {
    LevelFault::at(entry, place() + u", column " + (column + 1), what);
}

DStringPtr LevelLines::place() const { return DStringPtr(u"line ") + number; }
