/*
 * Reads key=value files through the shared CR LF line layout, checks them and writes them back.
 * read converts the bytes to UTF-8 and splits them with LineFile, which allows but does not
 * require an empty last line. Each line is split at its first '=', integer values can be demanded,
 * and duplicate keys are rejected last.
 */
#include "properties.h"
#include <map>
#include "core/builderror.h"
#include "utf8.h"

namespace assets {

std::vector<Properties::Entry> Properties::read(const std::string& bytes, const Place& place, bool integers) {
    std::vector<Entry> entries;
    for (const LineFile::Line& line : LineFile::split(textAsUtf8(bytes), place, false)) {
        Place at = place.at(line.number);
        size_t equals = line.text.find('=');
        if (equals == std::string::npos || equals == 0) throw BuildError(at, "line is not key=value");
        // Only the first '=' splits, so "a=b=c" gives key "a" and value "b=c". The value may be
        // empty unless integers is set.
        Entry entry{line.text.substr(0, equals), line.text.substr(equals + 1), at};
        if (integers) {
            const std::string& v = entry.value;
            // A leading '-' counts only with a digit after it: "-12" passes, while "-", "" and
            // "+3" fail. The size of the number is not limited.
            size_t digits = v.size() > 1 && v[0] == '-' ? 1 : 0;
            if (v.size() == digits || v.find_first_not_of("0123456789", digits) != std::string::npos)
                throw BuildError(at, "value of " + entry.key + " is not a whole number");
        }
        entries.push_back(entry);
    }
    checkUnique(entries);
    return entries;
}

std::string Properties::encode(const std::vector<Entry>& entries) {
    std::vector<std::string> lines;
    for (const Entry& entry : entries) lines.push_back(entry.key + "=" + entry.value);
    return LineFile::join(lines, false);
}

void Properties::checkLetters(const std::vector<Entry>& entries, const std::function<bool(char32_t)>& drawn) {
    for (const Entry& entry : entries) {
        std::string undrawn;
        // Each undrawn character is listed once per entry, and spaces never count.
        for (char32_t ch : decodeUtf8(entry.value, entry.place))
            if (ch != U' ' && !drawn(ch) && undrawn.find(encodeUtf8(ch)) == std::string::npos)
                undrawn += (undrawn.empty() ? "\"" : ", \"") + encodeUtf8(ch) + "\"";
        if (!undrawn.empty())
            throw BuildError(entry.place, "no font draws " + undrawn + " of the value of " + entry.key +
                                              "; the game would leave them out");
    }
}

void Properties::checkUnique(const std::vector<Entry>& entries) {
    std::map<std::string, const Entry*> seen;
    for (const Entry& entry : entries) {
        // The map keeps the first entry for each key, so a repeat names where that first one
        // stands.
        auto [found, fresh] = seen.emplace(entry.key, &entry);
        if (!fresh)
            throw BuildError(entry.place,
                             "key \"" + entry.key + "\" is already given at " + found->second->place.text());
    }
}

}  // namespace assets
