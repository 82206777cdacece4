// The maze: the wall picture each wall cell gets, reading map files, and the collision test.
#include <gtest/gtest.h>
#include "dioexception.h"
#include "dotvor_fixture.h"
#include "text.h"

namespace {

class Maze : public DotvorTest {};

bool isTile(const CellBasePtr& cell, int kind) {
    return cell->image.get() == MapBase::tiles[kind][MapBase::tileSet].get();
}

TEST_F(Maze, WallPicturesFollowTheFirstPatternThatFits) {
    struct Case {
        const char* neighbourhood;  // rows above, own and below; o open, # wall
        int kind;
    };
    const Case cases[] = {
        {"oooo#oooo", 7},   // a lone wall
        {"#########", 25},  // walls all round
        {"ooo###ooo", 1},   // a thin wall across
        {"o#oo#oo#o", 2},   // a thin wall up and down
        {"oooo##ooo", 3},   // also fits later patterns; the first wins
        {"##o######", 27},
        {"o#o#o#o#o", 25},  // no pattern: the plain wall
    };
    for (const Case& c : cases) {
        bool open[9];
        for (int i = 0; i < 9; ++i) open[i] = c.neighbourhood[i] == 'o';
        EXPECT_EQ(MapBase::wallKind(open), c.kind) << c.neighbourhood;
    }
}

TEST_F(Maze, TheOutsideCountsAsWall) {
    inGame([](Dotvor&) {
        useMaze({"p.r", "g.1", "..."});
        // The border's top-left corner sees only cell (1, 1) open.
        EXPECT_TRUE(isTile(DotvorGame::map->getCell(0, 0), 28));
        EXPECT_TRUE(isTile(DotvorGame::map->getCell(1, 1), 0)) << "an open cell gets the floor";
        EXPECT_FALSE(DotvorGame::map->getCell(5, 0));
        EXPECT_FALSE(DotvorGame::map->getCell(-1, 2));
    });
}

TEST_F(Maze, ReadingAMap) {
    inGame([](Dotvor&) {
        MapBasePtr map = readMap("p.r\r\ng..", 3, 2);
        EXPECT_EQ(map->dotsLeft, 3);
        EXPECT_EQ(map->playerStart->x, DotvorGame::cellWidth);
        EXPECT_EQ(DotvorGame::ghostStartA->x, 3 * DotvorGame::cellWidth);
        EXPECT_EQ(DotvorGame::ghostStartB->y, 2 * DotvorGame::cellHeight);

        map = readMap("p.o\r\n*#r", 3, 2);
        EXPECT_EQ(map->getCell(3, 1)->content, CellBase::energiser);
        EXPECT_EQ(map->getCell(1, 2)->content, CellBase::tunnel);
        EXPECT_EQ(map->getCell(2, 2)->content, CellBase::door);
        EXPECT_EQ(map->getCell(1, 3)->passability, CellBase::wall) << "the border";
        EXPECT_EQ(DotvorGame::ghostStartA->y, 2 * DotvorGame::cellHeight);
        EXPECT_EQ(map->dotsLeft, 2);
    });
}

// A map that reads whole but leaves a ghost or the player without its start, or a ghost shut in
// its house, is refused naming the entry and, for a door, the ghost start's line.
TEST_F(Maze, AMapThatCannotBePlayedIsRefused) {
    const struct {
        const char* what;
        std::string bytes;
        const char* message;  // empty: played
    } cases[] = {
        {"a door above each ghost start", "1#1#\r\n1r1g\r\np...", ""},
        {"no player start", "1#1#\r\n1r1g\r\n....", "map.txt: no player start (p)"},
        {"no red ghosts' start", "1#1#\r\n1.1g\r\np...", "map.txt: no start of the red ghosts (r)"},
        {"no green ghosts' start", "1#1#\r\n1r1.\r\np...", "map.txt: no start of the green ghosts (g)"},
        {"no door above the red ghosts", "1.1#\r\n1r1g\r\np...",
         "map.txt, line 2, column 2: no door (#) above the start of the red ghosts (r)"},
        {"the door beside the green ghosts", "1#1.\r\n1r#g\r\np...",
         "map.txt, line 2, column 4: no door (#) above the start of the green ghosts (g)"},
        {"a ghost start on the top row", "r#1g\r\n1#1#\r\np...",
         "map.txt, line 1, column 1: no door (#) above the start of the red ghosts (r)"},
    };
    inGame([&](Dotvor&) {
        for (const auto& c : cases) {
            std::string message;
            try {
                readMap(c.bytes, 4, 3)->check(u"map.txt");
            } catch (dfc::io::DIOExceptionPtr& e) {
                message = narrow(e->getMessage());
            }
            EXPECT_EQ(message, c.message) << c.what;
        }
    });
}

// However its lines end, a map reads alike, the last line with its line end or without, and with
// the empty lines an editor may leave after it.
TEST_F(Maze, ReadsLinesEndedByCrLfLfOrCr) {
    inGame([](Dotvor&) {
        for (const char* text :
             {"p.r\r\n1g*\r\n", "p.r\n1g*\n", "p.r\r1g*\r", "p.r\n1g*", "p.r\r\n1g*\r\n\r\n\r\n", "p.r\n1g*\n\n"}) {
            MapBasePtr map = readMap(text, 3, 2);
            EXPECT_TRUE(map->playerStart && DotvorGame::ghostStartA && DotvorGame::ghostStartB) << text;
            EXPECT_EQ(map->getCell(1, 2)->passability, CellBase::wall) << text;
            EXPECT_EQ(map->getCell(3, 2)->content, CellBase::tunnel) << text;
            EXPECT_EQ(map->dotsLeft, 1) << text;
        }
    });
}

// A map edited by hand is refused in one line naming the entry, the line and the fault: no row
// shifts into the next, and no maze is shorter or longer than the game's.
TEST_F(Maze, RefusesADamagedMapNamingTheLineAndTheFault) {
    const std::vector<std::string> rows = {"p.r1", "1g.*", "o..."};
    auto joined = [](const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        return text;
    };
    const struct {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"a row cut to half its length", joined({rows[0], "1g", rows[2]}), "map.txt, line 2: 2 cells, not 4"},
        {"a row made longer", joined({rows[0], "1g.*.", rows[2]}), "map.txt, line 2: 5 cells, not 4"},
        {"a row removed", joined({rows[0], rows[2]}), "map.txt: the file ends before line 3, row 3 of 3"},
        {"a row doubled", joined({rows[0], rows[1], rows[2], rows[2]}),
         "map.txt, line 4: a line past the last, line 3"},
        {"a row after empty lines past the last", joined(rows) + "\r\n\n" + rows[2],
         "map.txt, line 6: a line past the last, line 3"},
        {"a second player start", joined({rows[0], "1gp*", rows[2]}),
         "map.txt, line 2, column 3: a second \"p\", the first on line 1, column 1; it may stand once"},
        {"a second start of the red ghosts", joined({rows[0], rows[1], "o.r."}),
         "map.txt, line 3, column 3: a second \"r\", the first on line 1, column 3; it may stand once"},
        {"a second start of the green ghosts", joined({"pgr1", rows[1], rows[2]}),
         "map.txt, line 2, column 2: a second \"g\", the first on line 1, column 2; it may stand once"},
        {"a Z", joined({rows[0], "1gZ*", rows[2]}),
         "map.txt, line 2, column 3: \"Z\" is no cell; a cell is one of \"01.o*#prg\""},
        {"the file cut at three quarters", joined(rows).substr(0, 14), "map.txt, line 3: 2 cells, not 4"},
        {"an empty file", "", "map.txt: the file ends before line 1, row 1 of 3"},
    };
    inGame([&](Dotvor&) {
        for (const auto& c : cases) {
            try {
                readMap(c.bytes, 4, 3);
                ADD_FAILURE() << c.what << ": read";
            } catch (dfc::io::DIOExceptionPtr& e) {
                EXPECT_EQ(narrow(e->getMessage()), c.message) << c.what;
            }
        }
    });
}

TEST_F(Maze, OnlyTheClassicModeLaysTheDotsOut) {
    inGame([](Dotvor&) {
        for (int mode = 0; mode < 4; ++mode) {
            DotvorGame::gameMode = mode;
            MapBasePtr map = readMap("p.o\r\nrg.", 3, 2);
            EXPECT_EQ(map->dotsLeft, 3) << mode;
            EXPECT_EQ(map->getCell(2, 1)->content, mode == 0 ? CellBase::dot : CellBase::empty) << mode;
        }
        DotvorGame::gameMode = 0;
    });
}

TEST_F(Maze, EdgesThatOnlyTouchDoNotCollide) {
    inGame([](Dotvor&) {
        useMaze({"p1r", "g#."});
        const int s = DotvorGame::cellWidth;
        MapBasePtr map = DotvorGame::map;
        EXPECT_FALSE(map->collides(new rectangle(s, s, 2 * s, 2 * s), true)) << "the open cell beside the wall";
        EXPECT_TRUE(map->collides(new rectangle(s + 1, s, 2 * s + 1, 2 * s), true));
        EXPECT_TRUE(map->collides(new rectangle(2 * s - 1, 2 * s, 3 * s - 1, 3 * s), true))
            << "a door holds the player";
        EXPECT_FALSE(map->collides(new rectangle(2 * s - 1, 2 * s, 3 * s - 1, 3 * s), false)) << "ghosts pass doors";
        EXPECT_EQ(map->pixelWidth(), 5 * s - 14);
    });
}

TEST_F(Maze, AFarTunnelSearchStopsAtTheEdge) {
    inGame([](Dotvor&) {
        useMaze({"*..p.*", "1r1g11", "*....."});
        MapBasePtr map = DotvorGame::map;
        pointPtr far = map->farTunnel(1, 1, -1, 0);
        ASSERT_TRUE(far);
        EXPECT_EQ(far->x, 6);
        EXPECT_FALSE(map->farTunnel(1, 3, -1, 0)) << "no partner on the row";
        EXPECT_FALSE(map->farTunnel(1, 3, 0, 0));
    });
}

}  // namespace
