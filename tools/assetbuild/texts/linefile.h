// The line layout of the game's texts: every line ends in CR LF, the bytes are plain ASCII, and
// an empty line ends the file (nothing after it is read).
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
    static std::string join(const std::vector<std::string>& lines, bool endsWithEmptyLine);
};

}  // namespace assets
