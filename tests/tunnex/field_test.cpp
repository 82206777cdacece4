// The field: masks from the level characters, carving and the joins it leaves, and the level
// files as the game reads them, shipped, missing or cut short.
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>
#include "byte_arrays.h"
#include "dbytearrayinputstream.h"
#include "dioexception.h"
#include "text.h"
#include "tnxbag.h"
#include "tnxlevel.h"
#include "tnxmonster.h"
#include "tnxplayer.h"
#include "tunnex_fixture.h"

using dfc::io::DByteArrayInputStream;
using dfc::io::DDataInputStream;
using dfc::io::DDataInputStreamPtr;
using dfc::lang::DStringPtr;

namespace {

// One cell to place in the grid: its column, its row and the level character written there.
struct Cell {
    int column, row;
    char ch;
};

// A mask case: a label, the cells to place in level 2, the cell to check and the mask expected for
// it.
struct MaskCase {
    const char* what;
    std::vector<Cell> cells;
    int column, row;
    int mask;
};

// Reads a staged level file byte for byte. A file that is not there yields an empty string.
std::string stagedFile(int number) {
    std::ifstream in(std::string(MOSSYARD_BINARY_DIR) + "/gamedat-stage/tnx/data/" + std::to_string(number) + ".txt",
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class Field : public TunnexTest {};

// Each case is placed in level 2, whose cells start at grid index 150. Cell (5,5) lands at 150 +
// 5*15 + 5 = 230.
TEST_F(Field, MasksFollowTheCellAndItsTunnelNeighbours) {
    const std::vector<MaskCase> cases = {
        {"V beside H is a crossing", {{4, 5, 'H'}, {5, 5, 'V'}}, 5, 5, 0xFFC0},
        {"V beside S stays vertical", {{4, 5, 'S'}, {5, 5, 'V'}}, 5, 5, 0xF800},
        {"V with H on its right", {{5, 5, 'V'}, {6, 5, 'H'}}, 5, 5, 0xFFC0},
        {"H under V is a crossing", {{5, 4, 'V'}, {5, 5, 'H'}}, 5, 5, 0xFFC0},
        {"H in row 0 ignores the row above", {{3, 0, 'H'}}, 3, 0, 0x07C0},
        {"H over V in row 0", {{3, 0, 'H'}, {3, 1, 'V'}}, 3, 0, 0xFFC0},
        {"V in column 14 ignores the right", {{14, 3, 'V'}}, 14, 3, 0xF800},
        {"H in row 9 ignores the row below", {{2, 9, 'H'}}, 2, 9, 0x07C0},
        {"S is a full crossing marked as start", {{7, 9, 'S'}}, 7, 9, 0xFFC1},
        {"B is a bag place", {{4, 4, 'B'}, {4, 5, 'V'}}, 4, 4, 13},
        {"C is a crystal", {{4, 4, 'C'}, {5, 4, 'H'}}, 4, 4, 14},
        {"any other byte is earth", {{4, 4, 'x'}, {5, 4, 'H'}}, 4, 4, 0},
    };
    inGame([&] {
        for (const MaskCase& c : cases) {
            // The whole grid, all 1200 cells of the 8 levels, is reset to earth, so no cell is
            // left over from the case before.
            for (int i = 0; i < Level::fileCells; ++i) Level::grid[i] = '.';
            for (const Cell& cell : c.cells) Level::grid[150 + cell.row * 15 + cell.column] = cell.ch;
            Level::buildMasks();
            EXPECT_EQ(Level::allMasks[150 + c.row * 15 + c.column], c.mask) << c.what;
        }
        for (int i = 0; i < Level::fileCells; ++i) Level::grid[i] = '.';
        // Index 0 is level 1's first cell, 151 is in level 2 and 1199 is level 8's last cell
        // (1199/150 = 7). crystalCounts is indexed by level minus one, so level 4 counts none.
        Level::grid[0] = Level::grid[1199] = 'C';
        Level::grid[151] = 'C';
        Level::buildMasks();
        EXPECT_EQ(Level::crystalCounts[0], 1);
        EXPECT_EQ(Level::crystalCounts[1], 1);
        EXPECT_EQ(Level::crystalCounts[7], 1);
        EXPECT_EQ(Level::crystalCounts[3], 0);
    });
}

// Horizontal carving fills the five bits 0x0400 down to 0x0040 (together the H mask 0x07C0).
// Vertical carving fills 0x8000 down to 0x0800 (the V mask 0xF800).
TEST_F(Field, CarvingSetsOneFifthByDirectionAndOffset) {
    inGame([] {
        startPlay();
        const int c = Tunnex::cellSize, s = Tunnex::step;
        ASSERT_EQ(c, 15);
        struct Case {
            int direction, dx, dy, column, row, bit;
        };
        // Right and down carve the neighbouring cell, (6,5) or (5,6); left and up carve cell (5,5)
        // itself. An offset of 0 going right, c going left or up, or 0 going down changes nothing.
        const std::vector<Case> cases = {
            {Tunnex::right, s, 0, 6, 5, 0x0400},      {Tunnex::right, 2 * s, 0, 6, 5, 0x0200},
            {Tunnex::right, 3 * s, 0, 6, 5, 0x0100},  {Tunnex::right, 4 * s, 0, 6, 5, 0x0080},
            {Tunnex::right, c, 0, 6, 5, 0x0040},      {Tunnex::right, 0, 0, 6, 5, 0},
            {Tunnex::left, 0, 0, 5, 5, 0x0400},       {Tunnex::left, s, 0, 5, 5, 0x0200},
            {Tunnex::left, 2 * s, 0, 5, 5, 0x0100},   {Tunnex::left, 3 * s, 0, 5, 5, 0x0080},
            {Tunnex::left, 4 * s, 0, 5, 5, 0x0040},   {Tunnex::left, c, 0, 5, 5, 0},
            {Tunnex::up, 0, c - s, 5, 5, 0x8000},     {Tunnex::up, 0, c - 2 * s, 5, 5, 0x4000},
            {Tunnex::up, 0, c - 3 * s, 5, 5, 0x2000}, {Tunnex::up, 0, c - 4 * s, 5, 5, 0x1000},
            {Tunnex::up, 0, 0, 5, 5, 0x0800},         {Tunnex::up, 0, c, 5, 5, 0},
            {Tunnex::down, 0, c, 5, 6, 0x8000},       {Tunnex::down, 0, c - s, 5, 6, 0x4000},
            {Tunnex::down, 0, c - 2 * s, 5, 6, 0x2000}, {Tunnex::down, 0, c - 3 * s, 5, 6, 0x1000},
            {Tunnex::down, 0, s, 5, 6, 0x0800},       {Tunnex::down, 0, 0, 5, 6, 0},
        };
        // Each case starts on a clear field and counts every non-zero cell afterwards, so exactly
        // one cell may change, or none when no bit is expected.
        for (const Case& k : cases) {
            clearField();
            Level::carve(5, 5, k.dx, k.dy, k.direction);
            int changed = 0;
            for (int row = 0; row < Tunnex::rows; ++row)
                for (int column = 0; column < Tunnex::columns; ++column) changed += Level::cellAt(column, row) != 0;
            EXPECT_EQ(Level::cellAt(k.column, k.row), k.bit)
                << "direction " << k.direction << " dx " << k.dx << " dy " << k.dy;
            EXPECT_EQ(changed, k.bit ? 1 : 0);
        }
        // Cells outside the field are never touched.
        clearField();
        // Column 14 carved right and row 9 carved down would reach column 15 and row 10, which lie
        // past the 15 by 10 field. markDirty is tried there as well, and cellAt still reads 0.
        Level::carve(14, 3, c, 0, Tunnex::right);
        Level::carve(3, 9, 0, c, Tunnex::down);
        Level::markDirty(15, 3);
        Level::markDirty(3, 10);
        EXPECT_EQ(Level::cellAt(15, 3), 0);
        EXPECT_EQ(Level::cellAt(3, 10), 0);
    });
}

// Digging two cells right and two down from a tunnel leaves whole cells that join both ways,
// the cell left behind and the corner cell included, so monsters can follow.
TEST_F(Field, AWalkRightAndDownLeavesJoinedTunnels) {
    inGame([] {
        startPlay();
        clearField();
        // The walk starts on a full crossing at (3,3). Ten moves cross two cells and end aligned,
        // with an offset of 0.
        Level::setCell(3, 3, Level::crossing);
        putPlayer(3, 3);
        const PlayerPtr& player = Tunnex::player;
        for (int i = 0; i < 10; ++i) player->move(Tunnex::right);
        EXPECT_EQ(player->column, 5);
        EXPECT_EQ(player->dx, 0);
        for (int i = 0; i < 10; ++i) player->move(Tunnex::down);
        EXPECT_EQ(player->row, 5);
        EXPECT_EQ(player->dy, 0);
        EXPECT_EQ(Level::cellAt(4, 3), Level::horizontalFull);
        EXPECT_EQ(Level::cellAt(5, 4), Level::verticalFull);
        EXPECT_TRUE(Level::openRight(3, 3));
        EXPECT_TRUE(Level::openLeft(4, 3));
        EXPECT_TRUE(Level::openRight(4, 3));
        EXPECT_TRUE(Level::openLeft(5, 3));
        EXPECT_TRUE(Level::openDown(5, 3));
        EXPECT_TRUE(Level::openUp(5, 4));
        EXPECT_TRUE(Level::openDown(5, 4));
        EXPECT_TRUE(Level::openUp(5, 5));
        // Left while halfway down a cell: the move down is finished first.
        player->move(Tunnex::down);
        player->move(Tunnex::left);
        EXPECT_EQ(player->direction, Tunnex::down);
        EXPECT_EQ(player->dy, 2 * Tunnex::step);
        EXPECT_EQ(player->column, 5);
    });
}

// Level n is read from file (n - 1) / 8 + 1: level 8 from file 1, level 9 from file 2, level 72
// from file 9.
TEST_F(Field, LevelsComeFromTheirFileByEights) {
    inGame([] {
        struct Case {
            int level, file;
        };
        for (const Case& c : {Case{1, 1}, Case{8, 1}, Case{9, 2}, Case{16, 2}, Case{17, 3}, Case{72, 9}}) {
            Tunnex::level = c.level;
            ASSERT_TRUE(Tunnex::openLevel()) << c.level;
            const std::string bytes = stagedFile(c.file);
            // A shipped file is two leading bytes then 1200 cells, so grid cell i is byte i + 2.
            ASSERT_EQ(bytes.size(), 1202u);
            bool same = true;
            for (int i = 0; i < Level::fileCells; ++i) same = same && Level::grid[i] == bytes[2 + i];
            EXPECT_TRUE(same) << "level " << c.level << " from file " << c.file;
            // The level's first cell in the file, for example level 16 gives 7 * 150 = 1050 and
            // level 17 gives 0.
            const int base = (c.level - 1) % 8 * 150;
            // Bag places become earth under their bags.
            for (int i = 0; i < 150; ++i) {
                const int mask = Level::allMasks[base + i];
                ASSERT_EQ(Level::cells[i], mask == Level::bagPlace ? 0 : mask) << c.level;
            }
            // Drawn in style (level - 1) mod 4 + 1; the style after it is set for the next level.
            EXPECT_EQ(Level::earthStyle, ((c.level - 1) % 4 + 1) % 4 + 1);
            // Opening a level also raises the highest open level to it.
            EXPECT_EQ(Tunnex::maxOpenLevel, c.level);
        }
        // The eighth level of a file done: the next file is read before the ninth starts.
        Tunnex::level = 8;
        ASSERT_TRUE(Tunnex::openLevel());
        // Finishing level 8 moves on to level 9's intro, with file 2 already in the grid.
        Level::nextLevel();
        EXPECT_EQ(Tunnex::level, 9);
        EXPECT_EQ(Tunnex::state, Tunnex::levelIntro);
        EXPECT_EQ(Level::grid[0], stagedFile(2)[2]);
    });
}

// Every shipped level: read through the game, a crystal to take, the start a tunnel, and a
// monster at the entrance has somewhere to go.
TEST_F(Field, ShippedLevelsArePlayable) {
    inGame([] {
        startPlay();
        for (int file = 1; file <= 9; ++file) {
            // The path is built from the number, for example "/tnx/data/3.txt". Each of the file's
            // eight levels is then started in turn.
            ASSERT_TRUE(Level::readLevel(DStringPtr(u"/tnx/data/") + file + u".txt")) << file;
            for (int k = 0; k < 8; ++k) {
                const int level = (file - 1) * 8 + k + 1;
                Level::start(level);
                EXPECT_GT(Level::crystalsLeft, 0) << level;
                // Cell (7,9) is the start cell, and it must carry the crossing bits.
                EXPECT_NE(Level::cellAt(7, 9) & Level::crossing, 0) << level;
                const MonsterPtr& monster = Tunnex::monsters[0];
                // The first monster, reset to the entrance, must be able to leave left or down.
                monster->reset();
                EXPECT_TRUE(monster->canMove(Tunnex::left) || monster->canMove(Tunnex::down)) << level;
                int bags = 0;
                for (int i = 0; i < Tunnex::bagCount; ++i) bags += Tunnex::bags[i]->active;
                EXPECT_LE(bags, 15);
            }
        }
    });
}

class DamagedFile : public TunnexTest {};

TEST_F(DamagedFile, MissingOrShortFilesLeaveTheFieldAndEndTheGame) {
    // File 2 is left out, and the test later expects it cannot be opened. File 3 is cut to 602
    // bytes, two leading bytes and 600 cells. File 4 is cut to a single byte.
    damageEntry("tnx/data/2.txt", -1);
    damageEntry("tnx/data/3.txt", 602);
    damageEntry("tnx/data/4.txt", 1);
    inGame([] {
        startPlay();
        // Both failed reads must leave the grid as it was.
        const int before = Level::grid[5];
        EXPECT_FALSE(Level::readLevel(u"/tnx/data/3.txt"));
        EXPECT_FALSE(Level::readLevel(u"/tnx/data/4.txt"));
        EXPECT_EQ(Level::grid[5], before);
        EXPECT_NE(diagnostics().find("Tunnex: tnx/data/3.txt, line 1: 600 cells, not 1200; back to the menu\r\n"),
                  std::string::npos)
            << diagnostics();
        EXPECT_NE(diagnostics().find("Tunnex: tnx/data/4.txt: the file ends before its cells; back to the menu\r\n"),
                  std::string::npos)
            << diagnostics();

        // A new game at a level of the missing file goes back to the menu with a diagnostic.
        startPlay();
        // Level 9 needs file 2, so opening it returns to the menu.
        Tunnex::level = 9;
        EXPECT_FALSE(Tunnex::openLevel());
        EXPECT_EQ(Tunnex::state, Tunnex::mainMenu);
        EXPECT_NE(diagnostics().find("Tunnex: cannot open the resource /tnx/data/2.txt"), std::string::npos)
            << diagnostics();

        // So does finishing level 8 when file 2 is missing.
        startPlay();
        // With no crystals left on level 8, checkPlayer tries file 2, fails, goes to the main menu
        // and keeps the level at 8.
        Tunnex::level = 8;
        ASSERT_TRUE(Tunnex::openLevel());
        Tunnex::setState(Tunnex::play);
        clearField();
        Level::crystalsLeft = 0;
        Level::checkPlayer();
        EXPECT_EQ(Tunnex::state, Tunnex::mainMenu);
        EXPECT_EQ(Tunnex::level, 8);
    });
}

// The cells of a file whose every level is earth but for the given cells.
std::string levelFile(const std::vector<std::pair<int, char>>& cells) {
    // Two zero bytes come first, then 1200 earth cells, so grid index at is written at byte at +
    // 2.
    std::string file = std::string(2, '\0') + std::string(size_t(Level::fileCells), '.');
    for (const auto& [at, cell] : cells) file[size_t(2 + at)] = cell;
    return file;
}

// Wraps the bytes in a data stream, the form readFrom takes.
DDataInputStreamPtr streamOf(const std::string& bytes) {
    return new DDataInputStream(new DByteArrayInputStream(bytesOf(bytes)));
}

// However it ends, with a line end or without, a file reads alike.
TEST_F(DamagedFile, ReadsAFileEndedByALineEndOrNot) {
    inGame([] {
        // A crystal in level 1, a bag place at level 2's cell 16 and S as the last cell of level
        // 8.
        const std::string file = levelFile({{0, 'C'}, {150 + 16, 'B'}, {1199, 'S'}});
        for (const char* end : {"", "\r\n", "\n", "\r"}) {
            Level::readFrom(streamOf(file + end), u"t.txt");
            EXPECT_EQ(Level::crystalCounts[0], 1) << end;
            EXPECT_EQ(Level::allMasks[150 + 16], Level::bagPlace) << end;
            EXPECT_EQ(Level::grid[1199], 'S') << end;
        }
    });
}

// A file edited by hand is refused in one line naming the entry, the place and the fault, and
// the grid keeps the file read before.
TEST_F(DamagedFile, RefusesAFileEditedByHandNamingThePlaceAndTheFault) {
    std::vector<std::pair<int, char>> bags;
    // Sixteen bag places, every ninth cell from 150 to 285, all fall inside level 2.
    for (int i = 0; i < 16; ++i) bags.push_back({150 + i * 9, 'B'});
    const std::string file = levelFile({});
    const struct {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"a row made longer", file.substr(0, 40) + "......." + file.substr(40), "t.txt, line 1: 1207 cells, not 1200"},
        {"a row doubled", file.substr(0, 47) + file.substr(32), "t.txt, line 1: 1215 cells, not 1200"},
        {"a row removed", file.substr(0, 32) + file.substr(47), "t.txt, line 1: 1185 cells, not 1200"},
        {"an unknown letter", levelFile({{150 + 2 * 15 + 4, 'Z'}}),
         "t.txt, level 2, row 3, column 5: \"Z\" is no cell; a cell is one of \".VHSBC\""},
        {"16 bags' places", levelFile(bags), "t.txt, level 2: 16 bags' places, more than 15"},
        {"a line after the cells", file + "\r\n....\r\n", "t.txt, line 2: a line past the last, line 1"},
        {"a file of one byte", "\0", "t.txt: the file ends before its cells"},
        {"a file of its two first bytes", std::string(2, '\0'),
         "t.txt: the file ends before line 1, the cells of its 8 levels"},
    };
    inGame([&] {
        // A good file with a crystal at cell 7 is read first, so each refused file can be shown to
        // leave it in place.
        Level::readFrom(streamOf(levelFile({{7, 'C'}})), u"t.txt");
        for (const auto& c : cases) {
            try {
                // Every case must throw; a read that returns adds a failure, and the message must
                // match exactly.
                Level::readFrom(streamOf(c.bytes), u"t.txt");
                ADD_FAILURE() << c.what << ": read";
            } catch (dfc::io::DIOExceptionPtr& e) {
                EXPECT_EQ(narrow(e->getMessage()), c.message) << c.what;
            }
            EXPECT_EQ(Level::grid[7], 'C') << c.what;
        }
    });
}

}  // namespace
