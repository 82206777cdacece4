/*
 * Reads a brick round from its file bytes into a grid of cell characters and rejects rounds that
 * cannot be cleared. readCells checks the layout line by line. checkReach then runs breakAll,
 * which alternates flood, the ball's reach from the bottom row, with blast, detonators setting off
 * bombs, until nothing more breaks. Every brick that counts toward clearing must end up broken in
 * two cases: when bombs never block the ball, and when they block it until the detonators have
 * fired.
 */
#include "brickround.h"
#include <string_view>
#include <vector>
#include "core/builderror.h"

namespace assets {

namespace {

constexpr char emptyCell = RoundRules::emptyCell;
constexpr char solid = 'e';
constexpr char detonator = 'd';
constexpr char bomb = 'h';

// Regrowing ('c') and solid ('e') bricks do not count toward clearing.
bool counts(char cell) { return cell != emptyCell && cell != 'c' && cell != solid; }

}  // namespace

BrickRound::BrickRound(const std::string& bytes, const Place& place) : file(bytes) {
    readCells(place);
    checkReach(place);
}

void BrickRound::readCells(const Place& place) {
    // at is where the current line starts. Each line must end in CR LF, and at then moves past
    // both bytes.
    size_t at = 0;
    for (int row = 0; row < rows; ++row) {
        Place line = place.at(row + 1);
        size_t end = file.find_first_of("\r\n", at);
        // Tested before end is used, so a file that is too short reports the row it stopped at.
        if (at >= file.size()) throw BuildError(line, "the round ends after " + std::to_string(row) + " of 21 lines");
        if (end == std::string::npos || file.compare(end, 2, "\r\n") != 0)
            throw BuildError(line, "every line of a round ends in CR LF");
        std::string text = file.substr(at, end - at);
        if (text.size() != columns)
            throw BuildError(line, "a line holds 11 cells, this one " + std::to_string(text.size()));
        for (int column = 0; column < columns; ++column) {
            char cell = text[column];
            if (std::string_view(RoundRules::cells).find(cell) == std::string_view::npos)
                throw BuildError(place.cell(row + 1, column + 1),
                                 std::string("cell '") + cell + "' is none of \"" + RoundRules::cells + "\"");
            // The first row must be empty.
            if (row == 0 && cell != emptyCell) throw BuildError(place.cell(1, column + 1), "the top row stays empty");
            cells[row][column] = cell;
        }
        at = end + 2;
    }
    // Anything after the last CR LF, even one more line break, is an error.
    if (at != file.size()) throw BuildError(place.at(rows + 1), "a round has 21 lines and nothing after them");
}

void BrickRound::checkReach(const Place& place) const {
    bool anyCounted = false;
    // With false, bombs never block the ball. With true, bombs block it until the detonators have
    // set off the bombs in reach, and after that they are passable.
    for (bool bombsLeftForDetonators : {false, true}) {
        Marks broken{};
        breakAll(cells, broken, bombsLeftForDetonators);
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                if (!counts(cells[row][column])) continue;
                anyCounted = true;
                // A counted brick left unbroken in either pass makes the round fail at that cell.
                if (!broken[row][column])
                    throw BuildError(
                        place.cell(row + 1, column + 1),
                        "the brick in column " + std::to_string(column + 1) +
                            " is out of the ball's reach: solid bricks close it in" +
                            (bombsLeftForDetonators ? " when the detonators set off the bombs in reach" : ""));
            }
    }
    if (!anyCounted) throw BuildError(place, "the round holds no brick that counts toward clearing it");
}

void BrickRound::breakAll(const Grid& cells, Marks& broken, bool bombsLeftForDetonators) {
    // triggered is shared across both phases, so each detonator fires once in all.
    Marks triggered{};
    for (bool bombsStand : {bombsLeftForDetonators, false}) {
        bool changed = true;
        while (changed) {
            changed = flood(cells, broken, bombsStand);
            // blast is written before || changed, so it is always called. The loop ends only when
            // a flood and a blast both change nothing.
            changed = blast(cells, broken, triggered) || changed;
        }
    }
}

// The ball comes from below the field and breaks every brick it can get at; solid bricks
// stop it unless a blast broke them, and so do the bombs while they are left standing.
bool BrickRound::flood(const Grid& cells, Marks& broken, bool bombsStand) {
    // A broken cell is always passable, so solid bricks and bombs broken by a blast open the way.
    auto passable = [&](int row, int column) {
        char cell = cells[row][column];
        return broken[row][column] || (cell != solid && !(bombsStand && cell == bomb));
    };
    Marks seen{};
    std::vector<std::pair<int, int>> open;
    // The ball enters through any passable cell of the bottom row.
    for (int column = 0; column < columns; ++column)
        if (passable(rows - 1, column)) {
            seen[rows - 1][column] = true;
            open.emplace_back(rows - 1, column);
        }
    bool changed = false;
    while (!open.empty()) {
        auto [row, column] = open.back();
        open.pop_back();
        // changed reports only newly broken cells; cells broken earlier are walked again but do
        // not count.
        if (!broken[row][column]) changed = true;
        broken[row][column] = true;
        const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& step : steps) {
            int r = row + step[0], c = column + step[1];
            if (r < 0 || r >= rows || c < 0 || c >= columns || seen[r][c] || !passable(r, c)) continue;
            seen[r][c] = true;
            open.emplace_back(r, c);
        }
    }
    return changed;
}

// A broken detonator sets off the first bomb brick still standing, in row order.
bool BrickRound::blast(const Grid& cells, Marks& broken, Marks& triggered) {
    bool changed = false;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // A detonator fires once, and only after it is broken.
            if (cells[row][column] != detonator || !broken[row][column] || triggered[row][column]) continue;
            triggered[row][column] = true;
            // Each firing sets off just one bomb: the first unbroken one, scanning rows top to
            // bottom and columns left to right. done stops the scan.
            for (int r = 0, done = 0; r < rows && !done; ++r)
                for (int c = 0; c < columns && !done; ++c)
                    if (cells[r][c] == bomb && !broken[r][c]) {
                        explode(cells, broken, r, c);
                        done = changed = true;
                    }
        }
    return changed;
}

// A bomb breaks the 3 x 3 block around it; bomb bricks caught in it go off in turn.
void BrickRound::explode(const Grid& cells, Marks& broken, int row, int column) {
    // The centre is marked first, so the recursion never returns to it.
    broken[row][column] = true;
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = column - 1; c <= column + 1; ++c) {
            // Cells already broken are skipped, so a bomb broken before this blast does not go off
            // here, and each chain ends.
            if (r < 0 || r >= rows || c < 0 || c >= columns || broken[r][c]) continue;
            broken[r][c] = true;
            if (cells[r][c] == bomb) explode(cells, broken, r, c);
        }
}

}  // namespace assets
