/*
 * Reads and checks a ladder-game map, then measures its guards. The constructor runs its steps in
 * a fixed order. readCells fills width, height and the row-major cell string that every later step
 * indexes as row * width + column. checkWinnable explores the hero's resting places through moves,
 * fall and reachable. measureGuards fills guardList over those same places, and checkGuards reads
 * that list only when penned guards are refused. Each check throws a BuildError at the first fault
 * it meets.
 */
#include "laddermap.h"
#include <algorithm>
#include <string_view>
#include "core/builderror.h"
#include "pathfield.h"

namespace assets {

namespace {

// Every byte of a map row must be found in this string, and the error message quotes it whole.
const std::string legend = LadderRules::cells;

}  // namespace

LadderMap::LadderMap(const std::string& bytes, const Place& place, Penned penned) : file(bytes) {
    readCells(place);
    checkCounts(place);
    checkWinnable(place);
    // measureGuards runs even when penned guards are kept, so guards() carries its counts in both
    // modes.
    measureGuards();
    if (penned == Penned::refuse) checkGuards(place);
}

// Cells are counted row-major from 0: with width 10, cell 23 is row 3, column 4.
std::string LadderMap::describe(int cell) const {
    return "row " + std::to_string(cell / width + 1) + ", column " + std::to_string(cell % width + 1);
}

void LadderMap::readCells(const Place& place) {
    std::vector<std::string> lines;
    // Splits the file into lines, each of which must end in CR LF; the terminator is left out of
    // the stored line, and an empty file yields no lines and then fails on the width.
    size_t at = 0;
    while (at < file.size()) {
        size_t end = file.find_first_of("\r\n", at);
        // A lone CR, a lone LF or a last line without a terminator all throw; lines.size() + 1 is
        // the 1-based number of the line being read.
        if (end == std::string::npos || file.compare(end, 2, "\r\n") != 0)
            throw BuildError(place.at(int(lines.size()) + 1), "every line of a map ends in CR LF");
        lines.push_back(file.substr(at, end - at));
        at = end + 2;
    }
    auto size = [&](int index, const char* what) {
        const std::string text = index < int(lines.size()) ? lines[size_t(index)] : "";
        if (text.empty() || text.size() > size_t(LadderRules::sizeDigits) ||
            text.find_first_not_of("0123456789") != std::string::npos)
            throw BuildError(place.at(index + 1), std::string("line ") + std::to_string(index + 1) + " holds the " +
                                                      what + " as a decimal number");
        int value = std::stoi(text);
        if (value < 1) throw BuildError(place.at(index + 1), std::string("the ") + what + " is at least 1");
        return value;
    };
    width = size(0, "width");
    height = size(1, "height");
    // Compares against maxCells / height instead of multiplying, so a large width cannot overflow.
    // In integer division, width * height <= maxCells exactly when width <= maxCells / height;
    // with maxCells 100 and height 7, a width of 14 (98 cells) passes and 15 (105) fails.
    if (width > maxCells / height)
        throw BuildError(place.at(2), "a map has at most " + std::to_string(maxCells) + " cells");
    // Both size lines exist at this point, so lines.size() - 2 in the message cannot wrap.
    if (int(lines.size()) != height + 2)
        throw BuildError(place,
                         "the map has " + std::to_string(lines.size() - 2) + " rows, not " + std::to_string(height));
    for (int row = 0; row < height; ++row) {
        const std::string& text = lines[size_t(row) + 2];
        Place line = place.at(row + 3);
        if (int(text.size()) != width)
            throw BuildError(
                line, "a row holds " + std::to_string(width) + " cells, this one " + std::to_string(text.size()));
        for (int column = 0; column < width; ++column)
            if (legend.find(text[size_t(column)]) == std::string::npos)
                throw BuildError(place.cell(row + 3, column + 1),
                                 std::string("cell '") + text[size_t(column)] + "' is none of \"" + legend + "\"");
        // Appending rows in order gives the row-major layout that at, held, fall and describe rely
        // on.
        cells += text;
    }
}

void LadderMap::checkCounts(const Place& place) const {
    auto count = [&](char c) { return int(std::count(cells.begin(), cells.end(), c)); };
    // The game refuses a second hero's start or exit; the builder wants each to be there too.
    for (char once : std::string_view(LadderRules::once))
        if (count(once) != 1)
            throw BuildError(place,
                             std::string("a map has one '") + once + "', this one " + std::to_string(count(once)));
    // Only '$' counts here; loose gold 'G' does not meet this rule.
    if (count('$') < 1) throw BuildError(place, "a map has gold '$' to open its exit");
    if (count('A') > maxEnemies)
        throw BuildError(place, "a map has at most 10 enemies 'A', this one " + std::to_string(count('A')));
}

bool LadderMap::held(int cell) const {
    // The bottom-row test comes first, so at(cell + width) is read only when a row below exists. A
    // brick cell is a hole he stands in. Ladders and handrails hold him wherever they are, and a
    // '~' below him does not hold, so he falls through it.
    if (cell / width == height - 1 || solid(cell) || at(cell) == '-' || at(cell) == 'H') return true;
    const char below = at(cell + width);
    return below == '#' || below == 'B' || below == 'H';
}

int LadderMap::fall(int cell, std::vector<int>& passed) const {
    // Records the entry cell and then each cell below it until one holds; the loop always ends,
    // because held is true on the bottom row.
    passed.push_back(cell);
    while (!held(cell)) {
        cell += width;
        passed.push_back(cell);
    }
    return cell;
}

LadderMap::Move LadderMap::arrive(int cell) const {
    Move move{cell, {}};
    move.to = fall(cell, move.passed);
    return move;
}

// Walking, climbing, letting go and digging from a place he rests at.
std::vector<LadderMap::Move> LadderMap::moves(int cell) const {
    // Sideways steps go to any non-solid neighbour and then fall through arrive. From inside a dug
    // hole he can only step sideways. A climb ends on the cell above with no fall applied.
    std::vector<Move> out;
    const int col = cell % width, row = cell / width;
    const bool inHole = solid(cell);
    if (col > 0 && !solid(cell - 1)) out.push_back(arrive(cell - 1));
    if (col < width - 1 && !solid(cell + 1)) out.push_back(arrive(cell + 1));
    // Climbing needs a ladder under him, or a handrail with a ladder above it.
    if (!inHole && row > 0 && !solid(cell - width)) {
        if (at(cell) == 'H') out.push_back(Move{cell - width, {cell - width}});
        if (at(cell) == '-' && at(cell - width) == 'H') out.push_back(Move{cell - width, {cell - width}});
    }
    // Going down means stepping onto a ladder below, going down the ladder he is on, or letting go
    // of a handrail; arrive then drops him to where he rests.
    if (!inHole && row < height - 1 && !solid(cell + width)) {
        if (at(cell + width) == 'H' || at(cell) == 'H' || at(cell) == '-') out.push_back(arrive(cell + width));
    }
    digMoves(cell, out);
    return out;
}

// Digs the brick below-beside, steps over and drops through the hole.
void LadderMap::digMoves(int cell, std::vector<Move>& out) const {
    const int col = cell % width, row = cell / width;
    // On the bottom row there is no brick below-beside to dig.
    if (row >= height - 1) return;
    for (int side : {-1, 1}) {
        if (col + side < 0 || col + side >= width) continue;
        const int beside = cell + side, target = beside + width;
        // The starts of the hero and the guards are empty once the level is loaded.
        const char above = at(beside) == 'P' || at(beside) == 'A' ? ' ' : at(beside);
        // Only '#' can be dug, never 'B', and the cell beside him above it must be empty or a
        // handrail. Example, width 5: the hero at 6 with side +1 gives beside 7 and target 12; if
        // 12 is '#' and 7 is ' ', the move passes 7 and then 12.
        if (at(target) != '#' || (above != ' ' && above != '-')) continue;
        Move move{target, {beside}};
        int rest = target;
        move.passed.push_back(target);
        // If the hole is on the bottom row or rests on brick, armour or ladder, he stays in it,
        // which held treats as standing in a hole; otherwise he falls on from the cell below.
        if (target / width < height - 1) {
            const char below = at(target + width);
            if (below != '#' && below != 'B' && below != 'H') rest = fall(target + width, move.passed);
        }
        move.to = rest;
        out.push_back(move);
    }
}

std::vector<bool> LadderMap::reachable(int from) const {
    // Depth-first search over moves: seen marks the start and each move.to, never the cells passed
    // on the way.
    std::vector<bool> seen(cells.size(), false);
    std::vector<int> open{from};
    seen[size_t(from)] = true;
    while (!open.empty()) {
        int cell = open.back();
        open.pop_back();
        for (const Move& move : moves(cell))
            if (!seen[size_t(move.to)]) {
                seen[size_t(move.to)] = true;
                open.push_back(move.to);
            }
    }
    return seen;
}

void LadderMap::checkWinnable(const Place& place) const {
    const int exit = int(cells.find('E'));
    const int count = int(cells.size());
    std::vector<int> opening;
    // opening collects the cells of his first fall from the start, which he passes whatever he
    // does.
    const int first = firstRest(opening);
    const std::vector<bool> out = reachable(first);
    // Where he can come back to the first resting place from.
    std::vector<bool> back(size_t(count), false);
    std::vector<bool> dies(size_t(count), false);
    // One full search runs per reachable cell, so the cost grows with the square of the reachable
    // count.
    for (int cell = 0; cell < count; ++cell) {
        if (!out[size_t(cell)]) continue;
        const std::vector<bool> onward = reachable(cell);
        back[size_t(cell)] = onward[size_t(first)];
        // dies means that from this cell he can come to rest inside a brick, that is, in a hole he
        // dug.
        for (int other = 0; other < count && !dies[size_t(cell)]; ++other)
            dies[size_t(cell)] = onward[size_t(other)] && solid(other);
    }
    std::vector<bool> got(size_t(count), false);
    for (int cell : opening) got[size_t(cell)] = true;
    // A cell is got if he passes it on a move between two places from which he can return to the
    // first rest, so he can take the gold and still carry on; the cells of the opening fall count
    // as well.
    for (int cell = 0; cell < count; ++cell) {
        if (!out[size_t(cell)] || !back[size_t(cell)]) continue;
        for (const Move& move : moves(cell))
            if (back[size_t(move.to)])
                for (int passed : move.passed) got[size_t(passed)] = true;
    }
    for (int cell = 0; cell < count; ++cell)
        if (at(cell) == '$' && !got[size_t(cell)])
            throw BuildError(placeOf(place, cell),
                             "the gold at " + describe(cell) + " is not where the hero can get to and come back from");
    // The exit only has to be a resting place reachable from the first rest; no way back from it
    // is required.
    if (!out[size_t(exit)]) throw BuildError(placeOf(place, exit), "the hero cannot get to the exit");
    // Any reachable open cell other than the exit fails if from it he can neither return to the
    // first rest nor dig himself into a hole.
    for (int cell = 0; cell < count; ++cell)
        if (out[size_t(cell)] && !solid(cell) && !back[size_t(cell)] && !dies[size_t(cell)] && cell != exit)
            throw BuildError(placeOf(place, cell),
                             "the hero is stuck for good at " + describe(cell) + ": no way back and no brick to dig");
}

// The field is the game's own, over the map as loaded: the starts are empty cells to it.
void LadderMap::measureGuards() {
    std::vector<int> opening;
    const std::vector<bool> out = reachable(firstRest(opening));
    // places are the hero's open resting places, found as in checkWinnable.
    std::vector<int> places;
    for (int cell = 0; cell < int(cells.size()); ++cell)
        if (out[size_t(cell)] && !solid(cell)) places.push_back(cell);
    std::vector<int> lands;
    for (int cell = 0; cell < int(cells.size()); ++cell)
        if (at(cell) == 'A') {
            std::vector<int> passed;
            lands.push_back(fall(cell, passed));
            guardList.push_back(Guard{cell, 0, int(places.size())});
        }
    // Each byte is widened to a char16_t for PathField; distance and frontier are the field's
    // buffers, one entry a cell, reused on every restart.
    const std::u16string grid(cells.begin(), cells.end());
    std::vector<int16_t> distance(cells.size()), frontier(cells.size());
    PathField field(grid.data(), width, height, distance.data(), frontier.data());
    // The field is rebuilt from each hero place across all cells, and a landing cell left at -1
    // counts as not reached. Example: with 40 places, a guard reached from 9 gives 36 < 40 and is
    // penned, while one reached from 10 gives 40 < 40, false, and passes.
    for (int place : places) {
        field.restart(place);
        field.expand(int(cells.size()));
        for (size_t i = 0; i < lands.size(); ++i)
            if (distance[size_t(lands[i])] != -1) guardList[i].reached += 1;
    }
}

void LadderMap::checkGuards(const Place& place) const {
    // Throws for the first penned guard in cell order; when there are no places, places is 0 and
    // no guard is penned.
    for (const Guard& guard : guardList)
        if (guard.penned())
            throw BuildError(placeOf(place, guard.cell),
                             "the guard at " + describe(guard.cell) + " can reach the hero from " +
                                 std::to_string(guard.reached) + " of the " + std::to_string(guard.places) +
                                 " places he rests at, not a quarter: it is penned");
}

}  // namespace assets
