// The screens file as the game reads it: the cells' tile words, the objects of each screen
// with their road flag, the levels' screen lists turned bottom first, and damaged files
// refused whole, naming the entry, the screen or level and the fault.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "byte_arrays.h"
#include "dbytearrayinputstream.h"
#include "dioexception.h"
#include "entity.h"
#include "screens.h"
#include "text.h"

using dfc::io::DByteArrayInputStream;

namespace {

struct Object {
    int cell, kind, layer2;
};

// One screen: water everywhere (tile 58), the objects given.
std::string screenBytes(const std::vector<Object>& objects) {
    std::string bytes;
    for (int i = 0; i < Screens::cellsPerScreen; ++i) {
        int kind = 255, layer2 = 255;
        for (const Object& o : objects)
            if (o.cell == i) kind = o.kind, layer2 = o.layer2;
        bytes += char(58);
        bytes += char(layer2);
        bytes += char(kind);
    }
    return bytes;
}

std::string levelBytes(const std::vector<std::vector<int>>& levels) {
    std::string bytes(1, char(levels.size()));
    for (const auto& level : levels) {
        bytes += char(level.size());
        for (int screen : level) bytes += char(screen);
    }
    return bytes;
}

class ScreensFile : public ::testing::Test {
protected:
    void TearDown() override { Screens::release(); }
    static void read(const std::string& bytes) { Screens::read(new DByteArrayInputStream(bytesOf(bytes)), u"s.bin"); }
};

TEST_F(ScreensFile, ReadsCellsObjectsAndLevelsBottomScreenFirst) {
    // The first byte is the screen count, 2 here, read before any screen.
    std::string file(1, char(2));
    file += screenBytes({{0, 12, 255}, {23, 14, 109}, {571, 24, 255}});
    std::string second = screenBytes({{44, 0, 110}});
    // Byte 3 × 5 is the tile byte of cell 5 and the byte after it is that cell's second-layer
    // byte, so this cell holds land under a road.
    second[3 * 5] = char(7);  // cell 5: land tile 7 under road 112
    second[3 * 5 + 1] = char(112);
    file += second;
    file += levelBytes({{1, 0}, {0, 1, 1}});
    read(file);

    EXPECT_EQ(Screens::screenCount(), 2);
    // A cell is read as its tile plus 256 times its second-layer byte, so cell 0 of screen 0 is 58
    // + 256 × 255 = 65338.
    EXPECT_EQ(Screens::cells[0], 58 + 256 * 255);
    // The second screen's cells follow the first screen's 572 cells, so its cell 5 is entry 577,
    // and it reads 7 + 256 × 112.
    EXPECT_EQ(Screens::cells[572 + 5], 7 + 256 * 112);
    ASSERT_EQ(Screens::templateCount(0), 3);
    const EntityPtr boat = Screens::templateOf(0, 0), tank = Screens::templateOf(0, 1),
                    depot = Screens::templateOf(0, 2);
    EXPECT_EQ(boat->kind, 12);
    // The boat's second-layer byte is 255, so it is not on a road; the tank's is 109, so it is.
    EXPECT_FALSE(boat->onRoad);
    EXPECT_EQ(tank->kind, 14);
    // The depot below shows the same rule of 22 cells to a row and 8 pixels to a cell: cell 571 is
    // row 25, column 21, so it sits at x 168 and y 200.
    EXPECT_EQ(tank->x, 8) << "cell 23 is row 1, column 1";
    EXPECT_EQ(tank->y, 8);
    EXPECT_TRUE(tank->onRoad);
    EXPECT_EQ(depot->x, 168);
    EXPECT_EQ(depot->y, 200);
    ASSERT_EQ(Screens::templateCount(1), 1);
    EXPECT_TRUE(Screens::templateOf(1, 0)->onRoad) << "a bridge tile counts as road";

    ASSERT_EQ(Screens::levelCount(), 2);
    ASSERT_EQ(Screens::levels[0]->length, 2);
    // A level's screens are stored in reverse order. The bytes {1, 0} read as [0, 1], and {0, 1,
    // 1} read as [1, 1, 0].
    EXPECT_EQ(Screens::levels[0][0], 0) << "the first number read is the topmost screen";
    EXPECT_EQ(Screens::levels[0][1], 1);
    ASSERT_EQ(Screens::levels[1]->length, 3);
    EXPECT_EQ(Screens::levels[1][0], 1);
    EXPECT_EQ(Screens::levels[1][2], 0);
}

// A file edited by hand is refused whole in one line naming the entry, the screen or level and
// the fault; a row cut from a screen, added, removed or doubled is told by the file's size, not
// by what the bytes it shifted seem to say.
TEST_F(ScreensFile, RefusesDamagedFilesWhole) {
    const std::string one = std::string(1, char(1)) + screenBytes({});
    const std::string two = std::string(1, char(2)) + screenBytes({}) + screenBytes({{5, 3, 255}});
    const std::string file = two + levelBytes({{0, 1}, {1, 0, 1}});
    // A row is 22 cells of 3 bytes, so 66 bytes. The second screen starts after the count byte and
    // one screen of 1716 bytes, at byte 1717.
    const size_t row = 22 * 3, secondScreen = 1 + 572 * 3;
    std::vector<Object> many;
    // These 31 objects fill cells 0 to 30, one more than the limit of 30 objects.
    for (int i = 0; i < 31; ++i) many.push_back({i, 5, 255});
    // The intact file is 1 + 2 × 1716 + 8 = 3441 bytes. Cutting half a row (33 bytes) leaves 3408,
    // removing a row leaves 3375, and doubling or adding a row makes 3507. In the case of the
    // unknown kind, cell 30 is row 1, column 8 counted from 0, and the message names it from 1 as
    // row 2, column 9.
    const struct {
        const char* what;
        std::string file;
        const char* message;
    } damages[] = {
        {"a row cut", file.substr(0, secondScreen + 5) + file.substr(secondScreen + 5 + row / 2),
         "s.bin: 3408 bytes, not what its 2 screens of 1716 bytes and its levels make"},
        {"a row removed", file.substr(0, secondScreen) + file.substr(secondScreen + row),
         "s.bin: 3375 bytes, not what its 2 screens of 1716 bytes and its levels make"},
        {"a row doubled", file.substr(0, secondScreen) + file.substr(secondScreen, row) + file.substr(secondScreen),
         "s.bin: 3507 bytes, not what its 2 screens of 1716 bytes and its levels make"},
        {"a row added at the end", file + std::string(row, char(58)),
         "s.bin: 3507 bytes, not what its 2 screens of 1716 bytes and its levels make"},
        {"an empty file", "", "s.bin: the file ends before its count of screens"},
        {"no screens", std::string(1, char(0)) + levelBytes({{0, 0}}), "s.bin: no screens"},
        {"no levels", one + levelBytes({}), "s.bin: no levels"},
        {"a level of one screen", one + levelBytes({{0}}), "s.bin, level 1: 1 screen, fewer than 2"},
        {"a screen number past the last", two + levelBytes({{0, 1}, {0, 2}}),
         "s.bin, level 2: screen 2, none of its screens 0 to 1"},
        {"a byte past 127 as a screen number", two + levelBytes({{0, 1}, {0, 200}}),
         "s.bin, level 2: screen 200, none of its screens 0 to 1"},
        {"an unknown kind", std::string(1, char(1)) + screenBytes({{30, 25, 255}}) + levelBytes({{0, 0}}),
         "s.bin, screen 1, row 2, column 9: object kind 25, none of 0 to 24"},
        {"31 objects", std::string(1, char(1)) + screenBytes(many) + levelBytes({{0, 0}}),
         "s.bin, screen 1: 31 objects, more than 30"},
        {"a file cut in a screen", one.substr(0, 900),
         "s.bin: 900 bytes, not what its 1 screens of 1716 bytes and its levels make"},
    };
    // Each damaged file must throw a DIOException with exactly the expected message. It must also
    // leave no cells and no levels behind, so a refusal keeps nothing of what was read before the
    // fault.
    for (const auto& damage : damages) {
        try {
            read(damage.file);
            ADD_FAILURE() << damage.what << ": read";
        } catch (dfc::io::DIOExceptionPtr& e) {
            EXPECT_EQ(narrow(e->getMessage()), damage.message) << damage.what;
        }
        EXPECT_FALSE(Screens::cells) << damage.what << ": nothing of a damaged file is kept";
        EXPECT_FALSE(Screens::levels) << damage.what;
    }
    // A count past 127 is a count.
    std::string many200(1, char(200));
    // A count byte of 200 reads as 200, not as a negative number, and the level's screen byte 199
    // reads the same way. The level {199, 0} is reversed to [0, 199].
    for (int i = 0; i < 200; ++i) many200 += screenBytes({});
    read(many200 + levelBytes({{199, 0}}));
    EXPECT_EQ(Screens::screenCount(), 200);
    EXPECT_EQ(Screens::levels[0][0], 0);
    EXPECT_EQ(Screens::levels[0][1], 199);
}

}  // namespace
