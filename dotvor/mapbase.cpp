/*
 * Holds a maze as a grid ringed by one border cell on every side, reads it from a level file,
 * turns it into wall tiles and one cached picture, and answers collision, tunnel and distance
 * questions for the game. load resets the grid, fills the inner rows through setCell and then
 * checks the starts; chooseTiles has to follow, since it alone sets each cell's pixel area, which
 * collides relies on, its tile and a fresh picture. paint draws that picture in full once, then
 * redraws animated cells whenever DotvorGame::animChanged is set. Tile images, cell animations,
 * the picture and the tile set are statics shared by every map, filled by loadTiles and cleared by
 * releaseStatics.
 */
#include "mapbase.h"
#include <algorithm>
#include "damagelog.h"
#include "ddatainputstream.h"
#include "dexception.h"
#include "dfailurereason.h"
#include "dotvorgame.h"
#include "drawingtarget.h"
#include "gamelib.h"
#include "levelfault.h"
#include "levellines.h"
#include "mazerules.h"
#include "screencover.h"
#include "stringmanager.h"

using dfc::io::DDataInputStream;
using dfc::io::DDataInputStreamPtr;
using dfc::lang::DExceptionPtr;
using dfc::lang::DFailureReason;
using dfc::lang::DString;
using dfc::lang::DStringPtr;
using dfc::microedition::lcdui::DGraphics;
using dfc::microedition::lcdui::DImage;
using dfc::microedition::lcdui::DImagePtr;

// Indexed [kind][set]; kind 0 is the open floor tile, the other kinds come from wallKind.
GameImagePtr MapBase::tiles[tileKinds][tileSets];
GameImagePtr MapBase::doors[tileSets];
AnimationPtr MapBase::dotFrames;
AnimationPtr MapBase::energiserFrames;
AnimationPtr MapBase::portalFrames;
// The whole grid, border included, rendered once; paint copies it to the screen at the view
// offset.
DImagePtr MapBase::picture;
bool MapBase::pictureDirty = false;
// The set last passed to paint, which chooseTiles and clearCell use.
int32_t MapBase::tileSet = 0;

namespace {

// Wall patterns, first match wins: rows above, own and below, each left, centre, right;
// 'o' open, '#' wall or outside, '.' either.
struct Pattern {
    const char* cells;
    int32_t kind;
};
constexpr Pattern patterns[] = {
    {"#########", 25}, {".o.###.o.", 1},  {".#.o#o.#.", 2},  {".o.o##.o.", 3},  {".o.o#o.#.", 4},
    {".o.##o.o.", 5},  {".#.o#o.o.", 6},  {"oooo#oooo", 7},  {"o#o###o#o", 8},  {"o#o###ooo", 9},
    {".#oo##.#o", 10}, {"ooo###o#o", 11}, {"o#.##oo#.", 12}, {"o#.##o.o.", 13}, {".#oo##.o.", 14},
    {".o.o##.#o", 15}, {".o.##oo#.", 16}, {"##.##o.oo", 17}, {".##o##oo.", 18}, {"oo.o##.##", 19},
    {".oo##o##.", 20}, {"##.##o##.", 21}, {"######.o.", 22}, {".##o##.##", 23}, {".o.######", 24},
    {"o########", 26}, {"##o######", 27}, {"########o", 28}, {"######o##", 29}, {"o#o######", 30},
    {"##o#####o", 31}, {"######o#o", 32}, {"o#####o##", 33}, {"o#####.o.", 34}, {"##o###.o.", 35},
    {".o.#####o", 36}, {".o.###o##", 37}, {"o#.##o##.", 38}, {".#oo##.##", 39}, {".##o##.#o", 40},
    {"##.##oo#.", 41}};

// 'o' needs an open neighbour, '#' a closed one, '.' accepts either.
bool fits(const char* pattern, const bool open[9]) {
    for (int i = 0; i < 9; ++i) {
        if (pattern[i] == 'o' && !open[i]) return false;
        if (pattern[i] == '#' && open[i]) return false;
    }
    return true;
}

}  // namespace

// The grid is two cells wider and taller than the map, so column 0, column width+1, row 0 and row
// height+1 form a border that read leaves as wall.
MapBase::MapBase(int32_t width, int32_t height, int32_t cellWidth, int32_t cellHeight)
    : cells(new CellBaseArray((width + 2) * (height + 2))),
      width(width),
      height(height),
      cellWidth(cellWidth),
      cellHeight(cellHeight) {
    for (int i = 0; i < cells->length; ++i) cells[i] = new CellBase();
}

CellBasePtr MapBase::getCell(int32_t x, int32_t y) {
    // The border counts as inside; anything beyond it is null, which isOpenAt treats as closed.
    if (x < 0 || x > width + 1 || y < 0 || y > height + 1) return nullptr;
    return cells[x + (width + 2) * y];
}

bool MapBase::isOpenAt(int32_t x, int32_t y) {
    CellBasePtr cell = getCell(x, y);
    return cell && cell->isOpen();
}

// ---- Reading ----

void MapBase::load(const DStringPtr& name) {
    // The stream is closed only after read returns, and check runs on the finished grid.
    DDataInputStreamPtr in = new DDataInputStream(GameLib::openResource(name));
    const DStringPtr entry = GameLib::servingEntry(name);
    read(in, entry);
    in->close();
    check(entry);
}

void MapBase::read(const DDataInputStreamPtr& in, const DStringPtr& entry) {
    dotsLeft = 0;
    playerStart = nullptr;
    // Ghost starts live in DotvorGame's statics, so loading a map replaces them for the whole
    // game.
    DotvorGame::ghostStartA = DotvorGame::ghostStartB = DotvorGame::ghostStartC = DotvorGame::ghostStartD = nullptr;
    for (int i = 0; i < cells->length; ++i) {
        // Every cell, border included, starts as an empty wall; only the inner rows are rewritten
        // below.
        cells[i]->passability = CellBase::wall;
        cells[i]->content = CellBase::empty;
    }
    LevelLines lines(in, entry);
    lines.once(new DString(MazeRules::starts));
    const DStringPtr known = new DString(MazeRules::cells);
    for (int32_t row = 1; row <= height; ++row) {
        // Map rows 1..height fill grid rows 1..height, and character column-1 of the line lands in
        // grid column column.
        const DStringPtr line = lines.row(row, height, width, known);
        for (int32_t column = 1; column <= width; ++column) setCell(column, row, line->charAt(column - 1));
    }
    lines.end();
}

void MapBase::setCell(int32_t x, int32_t y, int byte) {
    CellBasePtr cell = getCell(x, y);
    // Any character other than '1' gives an open cell, start markers included.
    cell->passability = byte == '1' ? CellBase::wall : CellBase::open;
    // Starts are stored as the cell's top-left pixel, e.g. column 3 with 16-pixel cells gives x
    // 48.
    const int32_t left = cellWidth * x, top = cellHeight * y;
    switch (byte) {
        case '.':
        case 'o':
            dotsLeft += 1;
            // Only the classic mode lays the dots out; the count is kept all the same.
            cell->content = DotvorGame::gameMode != 0 ? CellBase::empty
                            : byte == '.'             ? CellBase::dot
                                                      : CellBase::energiser;
            break;
        case '*': cell->content = CellBase::tunnel; break;
        case '#': cell->content = CellBase::door; break;
        case 'p': playerStart = new vector_3d(left, top); break;
        // Both red starts and both green starts share one cell each, so check only looks at A and
        // B.
        case 'r':
            DotvorGame::ghostStartA = new vector_3d(left, top);
            DotvorGame::ghostStartC = new vector_3d(left, top);
            break;
        case 'g':
            DotvorGame::ghostStartB = new vector_3d(left, top);
            DotvorGame::ghostStartD = new vector_3d(left, top);
            break;
        default: break;
    }
}

void MapBase::check(const DStringPtr& entry) const {
    if (!playerStart) LevelFault::inFile(entry, u"no player start (p)");
    const struct {
        vector_3dPtr start;
        const char16_t* whose;
    } ghosts[] = {{DotvorGame::ghostStartA, u"the red ghosts (r)"}, {DotvorGame::ghostStartB, u"the green ghosts (g)"}};
    for (const auto& ghost : ghosts) {
        if (!ghost.start) LevelFault::inFile(entry, DStringPtr(u"no start of ") + ghost.whose);
        // Rows and columns of the map are its lines and columns.
        const int32_t x = ghost.start->x / cellWidth, y = ghost.start->y / cellHeight;
        // The index is the cell straight above the start; a start on row 1 reads the border row,
        // which is never a door.
        if (cells[x + (width + 2) * (y - 1)]->content != CellBase::door)
            LevelFault::at(entry, DStringPtr(u"line ") + y + u", column " + x,
                           DStringPtr(u"no door (#) above the start of ") + ghost.whose);
    }
}

// ---- Tiles ----

int32_t MapBase::wallKind(const bool open[9]) {
    // Order matters: the all-wall pattern comes first, and a neighbourhood no pattern fits gets
    // anyWall.
    for (const Pattern& pattern : patterns)
        if (fits(pattern.cells, open)) return pattern.kind;
    return anyWall;
}

void MapBase::chooseTiles() {
    // Brings a negative set into range, e.g. -1 becomes tileSets-1.
    const int set = ((tileSet % tileSets) + tileSets) % tileSets;
    for (int32_t y = 0; y <= height + 1; ++y)
        for (int32_t x = 0; x <= width + 1; ++x) {
            CellBasePtr cell = getCell(x, y);
            // The pixel rectangle collides tests against, spanning from this cell's corner to the
            // next one's.
            cell->area->set(cellWidth * x, cellHeight * y, cellWidth * (x + 1), cellHeight * (y + 1));
            if (cell->isOpen()) {
                cell->image = tiles[0][set];
                continue;
            }
            bool open[9];
            // Neighbour i sits at column i%3-1 and row i/3-1, matching the pattern order; a cell
            // beyond the border counts as wall.
            for (int i = 0; i < 9; ++i) open[i] = isOpenAt(x + i % 3 - 1, y + i / 3 - 1);
            cell->image = tiles[wallKind(open)][set];
        }
    // A new picture for the new grid; the dirty flag makes the next paint draw every cell into it.
    picture = DImage::createImage((width + 2) * cellWidth, (height + 2) * cellHeight);
    pictureDirty = true;
}

// ---- Drawing ----

void MapBase::paint(int viewX, int viewY, int set, int32_t background) {
    // The set is only stored here; tiles already chosen keep theirs until chooseTiles runs again.
    tileSet = set;
    if (!picture) {
        DotvorGame::fillScreen(background);
        return;
    }
    if (pictureDirty) {
        pictureDirty = false;
        // Full pass first, then the animated pass if animation frames moved on.
        drawCells(false);
    }
    if (DotvorGame::animChanged) {
        drawCells(true);
        DotvorGame::animChanged = false;
    }
    ScreenCover cover;
    cover.add(picture, viewX, viewY);
    // The background is filled only when the picture leaves part of the screen uncovered.
    if (!cover.whole()) DotvorGame::fillScreen(background);
    DotvorGame::screen()->drawImage(picture, viewX, viewY, DGraphics::LEFT | DGraphics::TOP);
}

void MapBase::drawCells(bool animatedPass) {
    // While target lives, the cell painting goes to the picture's graphics, not the screen.
    const DrawingTarget target(picture->getGraphics());
    for (int32_t y = 0; y <= height + 1; ++y)
        for (int32_t x = 0; x <= width + 1; ++x) getCell(x, y)->paint(cellWidth * x, cellHeight * y, animatedPass);
}

void MapBase::clearCell(int32_t x, int32_t y) {
    // Paints the open floor tile over the cell in the cached picture, e.g. once a dot is eaten;
    // with no picture there is nothing to change.
    if (!picture) return;
    const DrawingTarget target(picture->getGraphics());
    DotvorGame::drawAt(tiles[0][tileSet], x * cellWidth, y * cellHeight);
}

// ---- Collision ----

bool MapBase::intersects(const rectanglePtr& a, const rectanglePtr& b) {
    // Strict comparisons, so rectangles that only share an edge do not meet: a right of 16 and b
    // left of 16 give false.
    return b->left < a->right && b->top < a->bottom && a->left < b->right && a->top < b->bottom;
}

bool MapBase::collides(const rectanglePtr& r, bool doorsBlock) {
    const int32_t x0 = std::max(0, r->left / cellWidth), y0 = std::max(0, r->top / cellHeight);
    // The range is clamped to the grid; a right edge exactly on a cell boundary adds that cell,
    // but intersects then rejects it.
    const int32_t x1 = std::min(width + 1, r->right / cellWidth), y1 = std::min(height + 1, r->bottom / cellHeight);
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
            CellBasePtr cell = getCell(x, y);
            // Walls always block; doors block only when asked to.
            const bool blocks = !cell->isOpen() || (doorsBlock && cell->content == CellBase::door);
            if (blocks && intersects(cell->area, r)) return true;
        }
    return false;
}

// ---- Searches ----

pointPtr MapBase::farTunnel(int32_t x, int32_t y, int32_t dx, int32_t dy) {
    if (dx == 0 && dy == 0) return nullptr;
    // Searches backwards from the entered cell, starting at the cell one step behind it, until a
    // tunnel or the grid's edge; e.g. entering at column 0 moving left searches columns 1, 2 and
    // onwards.
    for (int32_t px = x - dx, py = y - dy;; px -= dx, py -= dy) {
        CellBasePtr cell = getCell(px, py);
        if (!cell) return nullptr;
        if (cell->content == CellBase::tunnel) return new point(px, py);
    }
}

// Breadth first, so each cell gets its fewest moves; a tunnel's far side is one move on.
std::vector<int32_t> MapBase::movesFromStart() {
    const int32_t columns = width + 2;
    std::vector<int32_t> moves(cells->length, -1);
    // Every entry stays -1, meaning unreached, when there is no start, no usable cell size or a
    // start that cannot be walked.
    if (!playerStart || cellWidth < 1 || cellHeight < 1) return moves;
    auto walkableAt = [&](int32_t x, int32_t y) {
        CellBasePtr cell = getCell(x, y);
        return cell && cell->isWalkable();
    };
    const int32_t startX = playerStart->x / cellWidth, startY = playerStart->y / cellHeight;
    if (!walkableAt(startX, startY)) return moves;
    std::vector<std::pair<int32_t, int32_t>> queue{{startX, startY}};
    moves[startX + columns * startY] = 0;
    constexpr int32_t steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    // The vector is the queue; next reads it in order while visit appends, so cells are handled in
    // order of moves.
    for (size_t next = 0; next < queue.size(); ++next) {
        const auto [x, y] = queue[next];
        const int32_t here = moves[x + columns * y];
        auto visit = [&](int32_t nx, int32_t ny) {
            if (!walkableAt(nx, ny) || moves[nx + columns * ny] >= 0) return;
            moves[nx + columns * ny] = here + 1;
            queue.push_back({nx, ny});
        };
        for (const auto& step : steps) {
            const int32_t nx = x + step[0], ny = y + step[1];
            visit(nx, ny);
            if (!walkableAt(nx, ny) || getCell(nx, ny)->content != CellBase::tunnel) continue;
            // The cell past the far tunnel, in the direction of travel, gets the same count as the
            // tunnel entered.
            if (pointPtr far = farTunnel(nx, ny, step[0], step[1])) visit(far->x + step[0], far->y + step[1]);
        }
    }
    return moves;
}

// A threshold of 0 keeps every empty cell the player can reach.
MapBase::Cells MapBase::reachableEmptyCells() { return emptyCellsAwayFromStart(0); }

MapBase::Cells MapBase::emptyCellsAwayFromStart(int32_t fewestMoves) {
    const std::vector<int32_t> moves = movesFromStart();
    int32_t farthest = -1;
    for (int32_t y = 0; y <= height + 1; ++y)
        for (int32_t x = 0; x <= width + 1; ++x)
            if (getCell(x, y)->content == CellBase::empty) farthest = std::max(farthest, moves[x + (width + 2) * y]);
    // If no empty cell is that far, the threshold drops to the farthest one: asking for 6 when the
    // farthest is 4 keeps the cells at 4 moves.
    const int32_t least = std::min(fewestMoves, farthest);
    Cells found;
    // Negative when no empty cell can be reached, or when fewestMoves is negative; the list is
    // then empty.
    if (least < 0) return found;
    for (int32_t y = 0; y <= height + 1; ++y)
        for (int32_t x = 0; x <= width + 1; ++x)
            if (moves[x + (width + 2) * y] >= least && getCell(x, y)->content == CellBase::empty)
                found.push_back({x, y});
    return found;
}

MapBase::Cells MapBase::tunnelCells() {
    Cells found;
    for (int32_t y = 0; y <= height + 1; ++y)
        for (int32_t x = 0; x <= width + 1; ++x)
            if (getCell(x, y)->isOpen() && getCell(x, y)->content == CellBase::tunnel) found.push_back({x, y});
    return found;
}

// ---- Tile set ----

void MapBase::loadTiles() {
    try {
        for (int s = 0; s < tileSets; ++s) {
            // Set s uses file names beginning with s+1, e.g. set 0 with kind 7 loads
            // "1set_wall07.png" and kind 12 "1set_wall12.png".
            const DStringPtr prefix = DStringPtr(u"") + (s + 1);
            doors[s] = GameImage::load(prefix + u"set_door00.png");
            for (int k = 0; k < tileKinds; ++k)
                tiles[k][s] = GameImage::load(prefix + (k < 10 ? u"set_wall0" : u"set_wall") + k + u".png");
        }
        StringManager::loadProperties(u"/dtv/dotvor_anim");
        dotFrames = Animation::fromProperty(u"little-money");
        energiserFrames = Animation::fromProperty(u"big-money");
        portalFrames = Animation::fromProperty(u"portal");
    } catch (DExceptionPtr& e) {
        DamageLog::name(DStringPtr(u"Can't initialize_map ") + DFailureReason::of(e));
    }
}

void MapBase::releaseStatics() {
    for (auto& set : tiles)
        for (GameImagePtr& tile : set) tile = nullptr;
    for (GameImagePtr& door : doors) door = nullptr;
    dotFrames = energiserFrames = portalFrames = nullptr;
    // With no picture, paint only fills the background and clearCell does nothing until
    // chooseTiles runs again.
    picture = nullptr;
    pictureDirty = false;
    tileSet = 0;
}
