/*
 * Reads and writes whole files as bytes and turns a text source into numbered lines. parse drops
 * comment and blank lines and trims each line it keeps; load does the same and also records the
 * file path. substituted rewrites $name references from a map, and tokenize splits one kept line
 * into words. Every failure is a BuildError carrying the source name and a line number.
 */
#include "sourcetext.h"
#include <cctype>
#include <fstream>
#include <sstream>
#include "builderror.h"

namespace assets {

std::string readFile(const std::filesystem::path& path, const Place& place) {
    std::ifstream in(path, std::ios::binary);
    // Opened in binary mode so CR LF pairs reach parse unchanged; parse strips the trailing CR
    // itself.
    if (!in) throw BuildError(place, "cannot read " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(folderOf(path));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checked after the write, so a failed open and a failed write both end here.
    if (!out) throw BuildError("cannot write " + path.string());
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

SourceText SourceText::load(const std::filesystem::path& path, const std::string& shownAs) {
    SourceText text = parse(readFile(path, Place{shownAs, 0}), shownAs);
    text.file = path;
    return text;
}

SourceText SourceText::parse(const std::string& bytes, const std::string& shownAs) {
    SourceText text;
    text.shownAs = shownAs;
    std::istringstream in(bytes);
    std::string line;
    // number counts every physical line, comments and blanks included, so messages point at the
    // real line in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        // Only a '#' as the first non-blank character makes a comment; a '#' later in a line is
        // kept.
        if (first == std::string::npos || line[first] == '#') continue;
        size_t last = line.find_last_not_of(" \t");
        text.content.push_back({number, line.substr(first, last - first + 1)});
    }
    return text;
}

SourceText SourceText::substituted(const std::map<std::string, std::string>& values) const {
    SourceText result = *this;
    for (Line& line : result.content) {
        std::string out;
        for (size_t i = 0; i < line.text.size();) {
            if (line.text[i] != '$') {
                out += line.text[i++];
                continue;
            }
            // The name is the longest run of letters, digits and '_' after '$'. For "$size-1" with
            // size mapped to "12" the line becomes "12-1". A lone '$' gives an empty key, which
            // the map must then hold.
            size_t end = i + 1;
            while (end < line.text.size() && (std::isalnum(static_cast<unsigned char>(line.text[end])) ||
                                              line.text[end] == '_'))
                ++end;
            std::string key = line.text.substr(i + 1, end - i - 1);
            auto found = values.find(key);
            if (found == values.end()) throw BuildError(place(line.number), "no value given for $" + key);
            out += found->second;
            i = end;
        }
        // Values are inserted as they are and not scanned again, so a '$' inside a value stays.
        line.text = out;
    }
    return result;
}

std::vector<std::string> tokenize(const std::string& line, const Place& place) {
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string token;
        if (line[i] == '"') {
            // The quotes themselves are dropped. "" yields an empty token, and a quote in the
            // middle of a word stays part of that word.
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) throw BuildError(place, "unclosed quote");
            token = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') token += line[i++];
        }
        tokens.push_back(token);
    }
    return tokens;
}

}  // namespace assets
