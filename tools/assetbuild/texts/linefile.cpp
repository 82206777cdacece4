/*
 * Checks, splits and writes the game's CR LF line layout. split first runs checkLineEnds over the
 * whole input, so its own scan can rely on every line ending in CR LF. It then collects the
 * nonempty lines with their 1-based numbers, checking each for control characters. join builds the
 * same layout from plain lines.
 */
#include "linefile.h"
#include "core/builderror.h"

namespace assets {

void LineFile::checkLineEnds(const std::string& bytes, const Place& place) {
    int number = 1;
    for (size_t start = 0; start < bytes.size(); ++number) {
        size_t cr = bytes.find('\r', start), lf = bytes.find('\n', start);
        // A line ended by LF alone leaves cr at npos with lf smaller, so it is reported here. With
        // neither byte present, both are npos and the next test fires instead.
        if (lf < cr) throw BuildError(place.at(number), "line ends in LF alone; the game's lines end in CR LF");
        if (cr == std::string::npos)
            throw BuildError(place.at(number), "last line has no CR LF; the game's lines end in CR LF");
        if (cr + 1 >= bytes.size() || bytes[cr + 1] != '\n')
            throw BuildError(place.at(number), "line ends in CR without LF");
        start = cr + 2;
    }
}

std::vector<LineFile::Line> LineFile::split(const std::string& bytes, const Place& place, bool endsWithEmptyLine) {
    checkLineEnds(bytes, place);
    std::vector<Line> lines;
    bool ended = false;
    int number = 1;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t cr = bytes.find('\r', start);
        std::string text = bytes.substr(start, cr - start);
        // Any line after the first empty one is refused, even another empty line. The error names
        // the empty line.
        if (ended)
            throw BuildError(place.at(number - 1), "empty line inside the file; the game stops reading there");
        if (text.empty()) {
            ended = true;
        } else {
            checkNoControls(text, place.at(number));
            lines.push_back({number, text});
        }
        start = cr + 2;
        ++number;
    }
    // The place is one past the last line, where the empty line is missing; empty input fails this
    // too.
    if (endsWithEmptyLine && !ended)
        throw BuildError(place.at(number), "the file must end with an empty line; the game reads until it");
    return lines;
}

void LineFile::checkNoControls(const std::string& text, const Place& place) {
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t byte = uint8_t(text[i]);
        // The C1 controls U+0080 to U+009F, written as UTF-8.
        const bool c1 = byte == 0xC2 && i + 1 < text.size() && uint8_t(text[i + 1]) < 0xA0;
        // For C2 85 the message gives 133, the code point of the C1 control, rather than the lead
        // byte.
        if (byte < 0x20 || byte == 0x7F || c1)
            throw BuildError(place, "character " + std::to_string(c1 ? int(uint8_t(text[i + 1])) : int(byte)) +
                                        " is a control character, which no text holds");
    }
}

std::string LineFile::join(const std::vector<std::string>& lines, bool endsWithEmptyLine) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    if (endsWithEmptyLine) bytes += "\r\n";
    return bytes;
}

}  // namespace assets
