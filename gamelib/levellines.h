#pragma once
#include <cstdint>
#include <vector>
#include "ddatainputstream.h"
#include "dstring.h"
#include "textbytes.ptr"

// A level text read a line at a time by the line rule of every text (CR LF, LF or CR ends a
// line, so a level saved either way reads alike), each line numbered from 1 as an editor shows
// it. A line missing, a row of the wrong length or of a cell the format does not know, a cell the
// format allows once standing twice, and text past the last line are refused through LevelFault,
// naming the line.
class LevelLines {
public:
    // Reads the rest of `in`, from where it stands, past a UTF-8 byte-order mark; a text saved as
    // UTF-16 is refused.
    LevelLines(const dfc::io::DDataInputStreamPtr& in, const dfc::lang::DStringPtr& entry);

    // The next line, "" when empty; a file that ends first is refused, `what` telling what the
    // line was to hold ("the width").
    dfc::lang::DStringPtr next(const dfc::lang::DStringPtr& what);
    // The next line as `count` characters, `what` telling what it holds.
    dfc::lang::DStringPtr cells(int32_t count, const dfc::lang::DStringPtr& what);
    // The next line as row `row` of `rows`: `count` characters, each one of `known`.
    dfc::lang::DStringPtr row(int32_t row, int32_t rows, int32_t count, const dfc::lang::DStringPtr& known);
    // Cells of `known` that the rows read from now on may hold once each.
    void once(const dfc::lang::DStringPtr& cells);
    // Refuses text after the last line the format has; empty lines there are an editor's and read
    // as none.
    void end();
    // Refuses the line last read.
    [[noreturn]] void refuse(const dfc::lang::DStringPtr& what) const;

private:
    // Where a cell allowed once first stood; line 0 while it has not.
    struct Place {
        int32_t line = 0, column = 0;
    };

    // The line last read, refused unless it holds `count` cells.
    dfc::lang::DStringPtr measured(const dfc::lang::DStringPtr& line, int32_t count, bool blanksAreCells) const;
    void noteOnce(const dfc::lang::DStringPtr& line);
    // Columns from 0.
    [[noreturn]] void refuseCell(int32_t column, const dfc::lang::DStringPtr& what) const;
    dfc::lang::DStringPtr place() const;

    TextBytesPtr text;
    dfc::lang::DStringPtr entry;
    int32_t number = 0;
    dfc::lang::DStringPtr onceCells = u"";
    std::vector<Place> firstAt;
};
