/*
 * Reads a maze-game map into rows and proves it playable, throwing a BuildError at the first
 * fault. readRows fills rows first, and at and every later check read them. Tunnels are checked
 * before checkReach because flood follows farTunnel through them, and the eyes proof is handed the
 * whole map. at answers wall for any cell off the grid, so neighbour tests at the edges need no
 * bounds checks, and off-grid cells are never walkable.
 */
#include "mazemap.h"
#include <string_view>
#include "core/builderror.h"
#include "homingproof.h"

namespace assets {

namespace {

constexpr std::string_view cellBytes = MazeRules::cells, ghostStarts = MazeRules::ghostStarts;
// The four neighbour offsets as (dx, dy): left, right, up, down.
constexpr int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
// Width and height in pixels of the small and the large screen.
constexpr int smallScreen[2] = {176, 220}, largeScreen[2] = {240, 320};

}  // namespace

MazeMap::MazeMap(const std::string& bytes, const Size& size, const Place& place) : file(bytes), size(size) {
    readRows(place);
    checkStarts(place);
    checkTunnels(place);
    checkReach(place);
    checkEyesGetHome(place);
    checkScreens(place);
}

Place MazeMap::cell(const Place& place, int x, int y) const {
    // Turns 0-based x and y into a 1-based line and column; map row y is on file line y + 1.
    return place.cell(y + 1, x + 1);
}

void MazeMap::readRows(const Place& place) {
    // The last line may end as the others do.
    const size_t length = file.ends_with("\r\n") ? file.size() - 2 : file.size();
    size_t start = 0;
    for (int line = 1;; ++line) {
        size_t end = file.find('\n', start);
        // An LF at or past length belongs to the final terminator and is treated as absent.
        if (end >= length) end = std::string::npos;
        std::string row = file.substr(start, end == std::string::npos ? length - start : end - start);
        if (end != std::string::npos) {
            // A line ended by LF alone is refused; the CR is dropped before the width is checked.
            if (!row.ends_with("\r")) throw BuildError(place.at(line), "the line does not end with CR LF");
            row.pop_back();
        }
        if (row.size() != size_t(size.width))
            throw BuildError(place.at(line), "the line holds " + std::to_string(row.size()) + " cells, not " +
                                                 std::to_string(size.width));
        for (size_t x = 0; x < row.size(); ++x)
            if (cellBytes.find(row[x]) == std::string_view::npos)
                throw BuildError(cell(place, int(x), line - 1), std::string("\"") + row[x] + "\" is no cell");
        rows.push_back(row);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // The row count is checked only after every line is read; a trailing empty line already fails
    // on its width.
    if (rows.size() != size_t(size.height))
        throw BuildError(place,
                         "the map has " + std::to_string(rows.size()) + " rows, not " + std::to_string(size.height));
}

char MazeMap::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= size.width || y >= size.height) return '1';
    return rows[y][x];
}

bool MazeMap::walkable(int x, int y) const {
    const char c = at(x, y);
    // Doors count as blocked, so floods and dead-end counts stop at them; tunnels, dots and starts
    // are walkable.
    return c != '1' && c != '#';
}

void MazeMap::checkStarts(const Place& place) const {
    int dots = 0;
    // Makes one full pass over the grid per start kind. Dots and energisers are added only on the
    // pass for 'p', so each is counted once rather than once per kind.
    for (char kind : std::string_view(MazeRules::starts)) {
        int count = 0;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                const char c = at(x, y);
                if (c == '.' || c == 'o') dots += kind == 'p';
                if (c != kind) continue;
                ++count;
                // A ghost start on row 0 or 1 always fails, because at reads the cells above the
                // grid as wall.
                if (ghostStarts.find(kind) != std::string_view::npos &&
                    (at(x, y - 1) != MazeRules::door || !walkable(x, y - 2)))
                    throw BuildError(cell(place, x, y), std::string("the ghost start ") + kind +
                                                            " needs a door above it and an open cell above that");
            }
        if (count != 1)
            throw BuildError(place,
                             std::string("the map holds ") + std::to_string(count) + " \"" + kind + "\", not one");
    }
    if (dots == 0) throw BuildError(place, "the map holds no dot");
}

bool MazeMap::farTunnel(int x, int y, int dx, int dy, int* fx, int* fy) const {
    // Scans from one cell past (x, y) to the grid's edge and takes the first '*', whatever lies
    // between.
    for (int px = x + dx, py = y + dy; px >= 0 && py >= 0 && px < size.width && py < size.height; px += dx, py += dy)
        if (at(px, py) == '*') {
            *fx = px;
            *fy = py;
            return true;
        }
    return false;
}

// The game walks back from the tunnel, through the cell it came from and on, to the far end,
// and puts the walker one cell beyond it, still going the same way.
void MazeMap::checkTunnels(const Place& place) const {
    int tunnels = 0;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            if (at(x, y) != '*') continue;
            ++tunnels;
            // Each walkable neighbour is a way in: the walker comes from it and heads the opposite
            // way. Example: tunnel (0, 5), open (1, 5), step (1, 0); the scan right finds the far
            // end at (27, 5), and the walker lands at (26, 5), still heading left.
            for (const auto& step : steps) {
                const int nx = x + step[0], ny = y + step[1];
                if (!walkable(nx, ny)) continue;
                int fx, fy;
                if (!farTunnel(x, y, step[0], step[1], &fx, &fy))
                    throw BuildError(cell(place, x, y), "a way into the tunnel leads to no far end inside the map");
                if (!walkable(fx - step[0], fy - step[1]))
                    throw BuildError(cell(place, fx, fy), "the far end of a tunnel has no open cell beyond it");
            }
        }
    // Counts tunnel cells, not matched pairs.
    if (tunnels < 2) throw BuildError(place, "the map needs a pair of tunnels");
}

// Depth-first flood that pushes all four neighbours and filters them when popped; the walkable
// test runs before the seen lookup, so off-grid cells, which read as wall, never index seen.
std::vector<bool> MazeMap::flood(const std::vector<std::pair<int, int>>& from, bool takeTunnels) const {
    std::vector<bool> seen(size.width * size.height, false);
    std::vector<std::pair<int, int>> todo = from;
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        if (!walkable(x, y) || seen[x + size.width * y]) continue;
        seen[x + size.width * y] = true;
        for (const auto& step : steps) {
            const int nx = x + step[0], ny = y + step[1];
            todo.push_back({nx, ny});
            int fx, fy;
            // With tunnels, stepping onto a '*' also pushes the cell one beyond its far end, found
            // as checkTunnels finds it, by scanning back through (x, y).
            if (takeTunnels && at(nx, ny) == '*' && farTunnel(nx, ny, -step[0], -step[1], &fx, &fy))
                todo.push_back({fx + step[0], fy + step[1]});
        }
    }
    return seen;
}

std::vector<std::pair<int, int>> MazeMap::cellsOf(const std::string& kinds) const {
    std::vector<std::pair<int, int>> found;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            if (kinds.find(at(x, y)) != std::string::npos) found.push_back({x, y});
    return found;
}

// A dot in the house counts like any other: the classic level ends only when all are eaten.
void MazeMap::checkReach(const Place& place) const {
    // The player floods from 'p' through tunnels. The house is what the ghost starts reach without
    // tunnels, and because doors are not walkable, it ends at them.
    const std::vector<bool> reached = flood(cellsOf("p"), true), house = flood(cellsOf("rg"), false);
    checkHouseClosed(place, reached);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const bool coin = at(x, y) == '.' || at(x, y) == 'o';
            // Walls and house cells without a dot are skipped, but dots inside the house must
            // still be reached.
            if (!walkable(x, y) || (house[x + size.width * y] && !coin)) continue;
            if (!reached[x + size.width * y])
                throw BuildError(cell(place, x, y), coin ? "the player cannot reach this dot from the start"
                                                         : "the player cannot reach this cell from the start");
            // Tunnel cells are exempt from the dead-end test; every other checked cell needs two
            // walkable neighbours, and doors do not count.
            if (at(x, y) == '*') continue;
            int exits = 0;
            for (const auto& step : steps) exits += walkable(x + step[0], y + step[1]);
            if (exits < 2) throw BuildError(cell(place, x, y), "a dead end: the ghosts would corner the player");
        }
}

// The house opens only through its doors: a way in beside them would let the player in and
// the ghosts out at any time.
void MazeMap::checkHouseClosed(const Place& place, const std::vector<bool>& reached) const {
    // Only the start cells are tested: if the player's flood reaches one, the house is open.
    for (auto [x, y] : cellsOf("rg"))
        if (reached[x + size.width * y])
            throw BuildError(cell(place, x, y), std::string("the ghost house of \"") + at(x, y) +
                                                    "\" is open to the player: it must be closed but for its doors");
}

// The eyes of ghost A and C go home to "r", those of B and D to "g".
void MazeMap::checkEyesGetHome(const Place& place) const {
    // HomingProof reads the map through this object; a cell it returns for a home is where the
    // error is placed.
    const HomingProof proof(*this);
    for (auto [hx, hy] : cellsOf("rg"))
        if (auto lost = proof.strandedAt(hx, hy))
            throw BuildError(cell(place, lost->first, lost->second),
                             std::string("eyes going home to \"") + at(hx, hy) +
                                 "\" may never get there from here: the homing rule can keep them circling for ever");
}

void MazeMap::checkScreens(const Place& place) const {
    // The border adds one wall cell on each side. Example: a 28 x 31 maze at small cell 6 needs
    // 180 pixels across, more than 176, and fails; at cell 5 it needs 150 x 165 and fits.
    const int columns = size.width + 2, lines = size.height + 2;
    if (columns * size.smallCell > smallScreen[0] || lines * size.smallCell > smallScreen[1] ||
        columns * size.largeCell > largeScreen[0] || lines * size.largeCell > largeScreen[1])
        throw BuildError(place, "the maze with its border does not fit the screens");
}

}  // namespace assets
