// How the help page breaks a text into lines: a line feed, or the text's end, ends a paragraph;
// a line wider than the box breaks at its last blank, or after charsPerLine characters when no
// blank lies beyond its first character. Characters are UTF-16 units, as the game's strings hold
// them. The game lays its help out by this rule and the asset builder counts the lines of every
// help text by it, so that both agree on what the page shows.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string_view>

// width(c) gives what c adds to a line, line(from, to) takes each line, text[from, to).
template <typename Width, typename Line>
class HelpLines {
public:
    // A line keeps at least one character: at 0 a paragraph would never come to its end.
    HelpLines(std::u16string_view text, Width width, Line line, int32_t charsPerLine, int64_t maxWidth)
        : text(text), width(width), line(line), charsPerLine(std::max(charsPerLine, 1)), maxWidth(maxWidth) {}

    void breakText() {
        const auto length = int32_t(text.size());
        for (int32_t i = 0; i < length; ++i) {
            const char16_t c = text[size_t(i)];
            if (c == u'\n') {
                endParagraph(i);
                continue;
            }
            if (c == u' ') {
                if (i - start > charsPerLine && lineWidth > maxWidth) cutLine();
                // Also when this blank ended a line: it is where the next line may break.
                lastSpace = i;
            }
            lineWidth += width(c);
        }
        if (start < length) endParagraph(length);
    }

private:
    // The paragraph ends at `end`: cut until the rest fits. A cut at a blank just before the end
    // leaves nothing: the end then closes the paragraph.
    void endParagraph(int32_t end) {
        bool ended = false;
        while (!ended && end - start > charsPerLine && lineWidth > maxWidth) ended = cutLine() == end;
        if (!ended) line(start, end);
        start = end + 1;
        lineWidth = 0;
    }

    // Gives the too wide line from start: up to the last blank when that lies beyond start + 1,
    // else its first charsPerLine characters. lineWidth is lessened by what the line takes, so
    // that each character is measured at most twice, however long its paragraph. Returns where
    // the next line begins.
    int32_t cutLine() {
        const bool atBlank = lastSpace - 1 > start;
        const int32_t end = atBlank ? lastSpace : start + charsPerLine;
        const int32_t next = atBlank ? lastSpace + 1 : end;
        line(start, end);
        for (int32_t i = start; i < next; ++i) lineWidth -= width(text[size_t(i)]);
        start = next;
        return next;
    }

    std::u16string_view text;
    Width width;
    Line line;
    const int32_t charsPerLine;
    const int64_t maxWidth;
    int32_t start = 0, lastSpace = 0;
    int64_t lineWidth = 0;
};
