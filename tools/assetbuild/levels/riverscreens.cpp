/*
 * Compiles a river source into a byte file of screens and levels. Legend lines map a character to
 * tiles and an object kind. A screen line takes the lines after it as a grid, resolved through the
 * legend at once, and level lines list screens by name. So a legend character must come before the
 * screens that use it, and a screen before the levels that name it. Each screen's land tiles are
 * worked out and its objects checked as it is read; after all lines, each level goes to
 * RiverStarts and RiverFlight to prove, and encode writes the file.
 */
#include "riverscreens.h"
#include "core/builderror.h"
#include "riverflight.h"
#include "riverstarts.h"

namespace assets {

namespace {

// Accepts 1 to 4 decimal digits, so values run from 0 to 9999 and stoi cannot overflow.
int number(const std::string& word, const Place& place, const std::string& what) {
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos || word.size() > 4)
        throw BuildError(place, what + " \"" + word + "\" is not a number");
    return std::stoi(word);
}

}  // namespace

RiverScreens::RiverScreens(const SourceText& source, const Rules& rules) : rules(rules) {
    const auto& lines = source.lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        const Place place = source.place(lines[i].number);
        const std::string& text = lines[i].text;
        std::vector<std::string> words = tokenize(text, place);
        if (words[0] == "legend") {
            readLegend(words, place);
        } else if (words[0] == "screen") {
            if (words.size() != 2) throw BuildError(place, "expected: screen NAME");
            if (screenNumbers.count(words[1])) throw BuildError(place, "screen " + words[1] + " is given twice");
            Screen screen{words[1], place, {}};
            // The grid lines follow the screen line directly; i is advanced here, so the outer
            // loop resumes after the last of them.
            for (int row = 0; row < rows; ++row) {
                if (++i >= lines.size()) throw BuildError(place, "screen " + words[1] + " ends before its 26 lines");
                const Place at = source.place(lines[i].number);
                const std::string& cells = lines[i].text;
                if (int(cells.size()) != columns)
                    throw BuildError(at, "a screen line holds 22 cells, this one " + std::to_string(cells.size()));
                for (int column = 0; column < columns; ++column) {
                    auto found = legend.find(cells[column]);
                    if (found == legend.end())
                        throw BuildError(at.cell(at.line, column + 1),
                                         std::string("cell '") + cells[column] + "' is not in the legend");
                    // Each cell gets a copy of the legend's Cell, so finishScreen's edits touch
                    // only this screen.
                    screen.cells[row][column] = found->second;
                }
            }
            // finishScreen must wait for the whole grid, since a land cell looks at all four of
            // its neighbours.
            finishScreen(screen);
            checkScreen(screen);
            // The index is recorded before the push, so it equals the screen's position in
            // screens.
            screenNumbers[screen.name] = int(screens.size());
            screens.push_back(screen);
        } else if (words[0] == "level") {
            readLevel(text, place);
        } else {
            throw BuildError(place, "expected legend, screen or level");
        }
    }
    if (screens.empty()) throw BuildError(source.place(0), "the river has no screen");
    // The counts are capped at 127 so that each fits the single char encode writes for it.
    if (screens.size() > 127) throw BuildError(source.place(0), "the river has more than 127 screens");
    if (levels.empty()) throw BuildError(source.place(0), "the river has no level");
    if (levels.size() > 127) throw BuildError(source.place(0), "the river has more than 127 levels");
    // Levels are proved only after every line has been read.
    for (const Level& level : levels) prove(level);
    encode();
}

void RiverScreens::readLegend(const std::vector<std::string>& words, const Place& place) {
    // Form: legend C LAYER1 [LAYER2] [kind=K], where C must be a single character.
    if (words.size() < 3 || words[1].size() != 1)
        throw BuildError(place, "expected: legend C LAYER1 [LAYER2] [kind=K]");
    Cell cell;
    if (words[2] == "land") {
        // layer1 holds a placeholder until finishScreen replaces it with the beach mask.
        cell.autoLand = true;
        cell.layer1 = 0;
    } else {
        cell.layer1 = tile(words[2], place);
        if (cell.layer1 == none)
            throw BuildError(place, "every cell needs a first-layer tile (the river keeps old pixels)");
    }
    // kind= may stand anywhere from the fourth word on, but a plain word is taken as LAYER2 only
    // in the fourth position; legend x 5 kind=3 7 fails on the 7.
    for (size_t i = 3; i < words.size(); ++i) {
        if (words[i].rfind("kind=", 0) == 0) {
            cell.kind = number(words[i].substr(5), place, "kind");
            if (cell.kind > highestKind) throw BuildError(place, "object kinds go from 0 to 24");
            if (!rules.kinds.count(cell.kind))
                throw BuildError(place, "kind " + std::to_string(cell.kind) + " has no picture");
        } else if (i == 3) {
            cell.layer2 = tile(words[i], place);
        } else {
            throw BuildError(place, "unexpected \"" + words[i] + "\"");
        }
    }
    // emplace keeps the first entry and reports false for a repeated character.
    if (!legend.emplace(words[1][0], cell).second) throw BuildError(place, "legend " + words[1] + " is given twice");
}

int RiverScreens::tile(const std::string& word, const Place& place) const {
    // '-' means no tile and water means the water tile; any other word must be a number that
    // RiverRules accepts as a land tile for rules.landTiles.
    if (word == "-") return none;
    if (word == "water") return water;
    const int value = number(word, place, "tile");
    if (!RiverRules::namesLand(value, rules.landTiles))
        throw BuildError(place, "tile " + word + " is not one of the " + std::to_string(rules.landTiles) +
                                    " the property \"land\" names");
    return value;
}

void RiverScreens::readLevel(const std::string& line, const Place& place) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) throw BuildError(place, "expected: level NAME = SCREEN ...");
    // The text left of '=' must be exactly level NAME. The names right of it are looked up among
    // the screens already read, and a screen may be named more than once.
    std::vector<std::string> head = tokenize(line.substr(0, equals), place);
    std::vector<std::string> list = tokenize(line.substr(equals + 1), place);
    if (head.size() != 2) throw BuildError(place, "expected: level NAME = SCREEN ...");
    Level level{head[1], place, {}};
    for (const std::string& name : list) {
        auto found = screenNumbers.find(name);
        if (found == screenNumbers.end()) throw BuildError(place, "no screen " + name + " is given above");
        level.screens.push_back(found->second);
    }
    // A level starts with the screen full and one row more: 41 rows on the large screen.
    if (level.screens.size() < 2) throw BuildError(place, "a level needs at least 2 screens");
    if (level.screens.size() > 127) throw BuildError(place, "a level has at most 127 screens");
    levels.push_back(level);
}

// Land takes the grass tile whose beaches face the water beside it (the screen's edges face
// the next screen's land or water alike, so they get none).
void RiverScreens::finishScreen(Screen& screen) {
    auto wet = [&](int row, int column) {
        // Cells off the screen count as dry.
        if (row < 0 || row >= rows || column < 0 || column >= columns) return false;
        return RiverRules::isWater(screen.cells[row][column].layer1);
    };
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            Cell& cell = screen.cells[row][column];
            if (!cell.autoLand) continue;
            // Bits: 1 for water above, 2 right, 4 below, 8 left; water above and to the left gives
            // 9, and no water gives 0.
            cell.layer1 = (wet(row - 1, column) ? 1 : 0) | (wet(row, column + 1) ? 2 : 0) |
                          (wet(row + 1, column) ? 4 : 0) | (wet(row, column - 1) ? 8 : 0);
        }
}

void RiverScreens::checkScreen(const Screen& screen) const {
    int objects = 0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const int kind = screen.cells[row][column].kind;
            if (kind == none) continue;
            // Screen rows sit on the lines after the screen line, hence line + 1 + row.
            const Place at = screen.place.cell(screen.place.line + 1 + row, column + 1);
            if (++objects > maxObjects) throw BuildError(at, "screen " + screen.name + " holds more than 30 objects");
            // readLegend made sure the kind is in rules.kinds, so at finds it; the object's right
            // edge is its column's left pixel plus its width.
            const int right = column * cell + rules.kinds.at(kind).width;
            if (right > riverWidth)
                throw BuildError(at, "the object in column " + std::to_string(column + 1) + " reaches x = " +
                                         std::to_string(right) + ", past the river's 176");
        }
}

void RiverScreens::prove(const Level& level) const {
    RiverFlight::Level flight{level.name, level.place, {}};
    std::vector<RiverFlight::Row> map;
    std::vector<RiverFlight::Object> objects;
    for (size_t i = 0; i < level.screens.size(); ++i) {
        const Screen& screen = screens[level.screens[i]];
        flight.screens.push_back(screen.name);
        // Rows go in bottom first, so the map runs upward from the bottom of the first screen.
        // With base = rows * cell * (i + 1), the first screen's bottom row gets y = cell and its
        // top row rows * cell; the second screen carries on at rows * cell + cell.
        const int base = rows * cell * int(i + 1);
        for (int fileRow = rows - 1; fileRow >= 0; --fileRow) {
            RiverFlight::Row row{};
            for (int column = 0; column < columns; ++column) {
                const Cell& c = screen.cells[fileRow][column];
                row[column] = c.layer1;
                if (c.kind != none)
                    objects.push_back({c.kind, column * cell, base - fileRow * cell, RiverRules::isRoad(c.layer2)});
            }
            map.push_back(row);
        }
    }
    // RiverStarts has to run first, because objects is moved into RiverFlight on the next line.
    RiverStarts(flight, objects, rules).prove();
    RiverFlight(flight, std::move(map), std::move(objects), rules).prove();
}

void RiverScreens::encode() {
    // Layout: the screen count, then every screen's cells row by row as layer1, layer2, kind, then
    // the level count, and for each level its screen count and its screen numbers from last to
    // first.
    file += char(screens.size());
    for (const Screen& screen : screens)
        for (const auto& row : screen.cells)
            for (const Cell& c : row) {
                file += char(c.layer1);
                file += char(c.layer2);
                file += char(c.kind);
            }
    file += char(levels.size());
    for (const Level& level : levels) {
        file += char(level.screens.size());
        for (auto it = level.screens.rbegin(); it != level.screens.rend(); ++it) file += char(*it);
    }
}

}  // namespace assets
