// The line layout of the game's texts: every line ends in CR LF, the text (written as UTF-8) holds
// no control character, and an empty line ends the file (nothing after it is read).
#pragma once
#include <string>
#include <vector>
#include "core/place.h"

namespace assets {

class LineFile {
public:
    struct Line {
        int number;
        std::string text;
    };

    // Refuses a line not ended by CR LF: the game reads LF and CR alone too, but its data keeps
    // the one line end the builder writes.
    static void checkLineEnds(const std::string& bytes, const Place& place);
    // Splits `bytes` into lines, refusing anything the game would read differently.
    // `endsWithEmptyLine` demands the empty line at the end (the form of an atlas).
    static std::vector<Line> split(const std::string& bytes, const Place& place, bool endsWithEmptyLine);
    // Refuses a control character in a line of UTF-8.
    static void checkNoControls(const std::string& text, const Place& place);
    static std::string join(const std::vector<std::string>& lines, bool endsWithEmptyLine);
};

}  // namespace assets
