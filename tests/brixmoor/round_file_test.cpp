// Round files: names, the legend, the count to clear, line ends, refusal of damaged files, and
// the fifty rounds the game ships.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <cstdio>
#include <string>
#include "dbytearrayinputstream.h"
#include "ddatainputstream.h"
#include "dexception.h"
#include "dioexception.h"
#include "gametables.h"
#include "roundfile.h"
#include "text.h"

using dfc::io::DByteArrayInputStream;
using dfc::io::DDataInputStream;
using dfc::io::DDataInputStreamPtr;
using dfc::io::DIOExceptionPtr;
using dfc::lang::DbyteArray;
using dfc::lang::DbyteArrayPtr;
using dfc::lang::DStringPtr;

namespace {

// Each test reads with the legend set to the ten letters a to j, and the legend is set back to
// null afterwards so no later test reads with it.
class RoundFileTest : public ::testing::Test {
protected:
    void SetUp() override { GameTables::brixmoorLegend = DStringPtr(u"abcdefghij"); }
    void TearDown() override { GameTables::brixmoorLegend = nullptr; }
};

// Each byte is narrowed from char to int8_t into a fresh byte array, and the array is wrapped in a
// data input stream, so RoundFile::read takes the test's bytes as it would a file's.
DDataInputStreamPtr streamOf(const std::string& bytes) {
    DbyteArrayPtr array = new DbyteArray(int(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i) array[int(i)] = int8_t(bytes[i]);
    return new DDataInputStream(new DByteArrayInputStream(array));
}

// Gives count lines of the row, each ended by CR LF; the default row is eleven dots, a line of
// empty cells, so rows(21) is a whole empty round of 21 rows.
std::string rows(int count, const std::string& row = "...........") {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += row + "\r\n";
    return bytes;
}

// The cases show the background cycling through five pictures by round: 3 gives back3, 9 back4, 10
// back5, 11 back1, 12 back2 and 50 back5.
TEST_F(RoundFileTest, NamesTheFileAndTheBackgroundOfARound) {
    const struct {
        int round;
        const char* file;
        const char* background;
    } cases[] = {
        {3, "/bxm/data/round03.txt", "/bxm/img/back3.jpg"},  {9, "/bxm/data/round09.txt", "/bxm/img/back4.jpg"},
        {10, "/bxm/data/round10.txt", "/bxm/img/back5.jpg"}, {11, "/bxm/data/round11.txt", "/bxm/img/back1.jpg"},
        {12, "/bxm/data/round12.txt", "/bxm/img/back2.jpg"}, {50, "/bxm/data/round50.txt", "/bxm/img/back5.jpg"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(narrow(RoundFile::fileName(c.round)), c.file) << c.round;
        EXPECT_EQ(narrow(RoundFile::backgroundName(c.round)), c.background) << c.round;
    }
}

// The ten letters in order and the empty cell.
TEST_F(RoundFileTest, ReadsTheLegendRow) {
    // One empty row, the legend row as row 1, then 19 empty rows: 21 rows in all.
    RoundFilePtr file = RoundFile::read(streamOf(rows(1) + "abcdefghij.\r\n" + rows(19)), u"r.txt");
    // Columns 0 and 8 ('a' and 'i') both expect kind 1 with 2 hits; the last column, '.', is kind
    // 0 with no hits.
    const int kinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 1, 9, 0};
    const int hits[] = {2, 3, 1, 1, 1, 1, 1, 1, 2, 5, 0};
    for (int column = 0; column < RoundFile::columns; ++column) {
        EXPECT_EQ(file->kindAt(1, column), kinds[column]) << column;
        EXPECT_EQ(file->hitsAt(1, column), hits[column]) << column;
        EXPECT_EQ(file->kindAt(0, column), 0);
    }
    // Regrowing ("c") and solid ("e") bricks are not counted.
    EXPECT_EQ(file->hitsToClear(), 2 + 3 + 1 + 1 + 1 + 1 + 2 + 5);
}

// However its lines end, a round reads alike, the last line with its line end or without, and
// with the empty lines an editor may leave after it.
TEST_F(RoundFileTest, ReadsLinesEndedByCrLfLfOrCr) {
    // 21 lines of 13 bytes each: 11 cells and CR LF.
    const std::string field = rows(1) + rows(19, "abcdefghij.") + rows(1, "..a........");
    auto ended = [&](const std::string& end) {
        std::string text;
        // Stepping by 13 takes each line's 11 cells without their CR LF and gives them the chosen
        // end instead.
        for (size_t at = 0; at < field.size(); at += 13) text += field.substr(at, 11) + end;
        return text;
    };
    // ended("\n") is 21 lines of 12 bytes; cutting it to 21 * 12 - 1 bytes drops only the last
    // line's LF.
    for (const std::string& text : {ended("\r\n"), ended("\n"), ended("\r"), ended("\n").substr(0, 21 * 12 - 1),
                                    ended("\r\n") + "\r\n\r\n", ended("\n") + "\n", ended("\r") + "\r\r\r"}) {
        RoundFilePtr file = RoundFile::read(streamOf(text), u"r.txt");
        // Row 20 column 2 is the last line's 'a', kind 1; row 19 column 9 is a legend row's 'j',
        // kind 9.
        EXPECT_EQ(file->kindAt(20, 2), 1);
        EXPECT_EQ(file->kindAt(19, 9), 9);
        // Each of the 19 legend rows counts 16 hits to clear, and the last row's single 'a' adds
        // 2.
        EXPECT_EQ(file->hitsToClear(), 19 * 16 + 2);
    }
}

// A round edited by hand is refused in one line that names the entry, the line and the fault.
TEST_F(RoundFileTest, RefusesADamagedRoundNamingTheLineAndTheFault) {
    const struct {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"20 lines", rows(20), "r.txt: the file ends before line 21, row 21 of 21"},
        {"an empty file", "", "r.txt: the file ends before line 1, row 1 of 21"},
        {"a short line", rows(4) + "ffffffffff\r\n" + rows(16), "r.txt, line 5: 10 cells, not 11"},
        {"a long line", rows(4) + "fffffffffff.\r\n" + rows(16), "r.txt, line 5: 12 cells, not 11"},
        {"an empty line", rows(2) + "\r\n" + rows(18), "r.txt, line 3: 0 cells, not 11"},
        {"a line longer than a line is kept", std::string(70000, 'a') + "\r\n" + rows(20),
         "r.txt, line 1: 65536 cells or more, not 11"},
        {"a row doubled", rows(22), "r.txt, line 22: a line past the last, line 21"},
        {"a row after empty lines past the last", rows(21) + "\r\n\r\n" + rows(1),
         "r.txt, line 24: a line past the last, line 21"},
        {"blanks past the last row", rows(21) + "\r\n \r\n", "r.txt, line 23: a line past the last, line 21"},
        {"a tab", rows(2) + "aaa\taaaaaaa\r\n" + rows(18), "r.txt, line 3, column 4: a tab stands where cells do"},
        {"a letter outside the legend", rows(1) + "..Z........\r\n" + rows(19),
         "r.txt, line 2, column 3: \"Z\" is no cell; a cell is one of \".abcdefghij\""},
        {"a blank for an empty cell", rows(6) + "aaaaa aaaaa\r\n" + rows(14),
         "r.txt, line 7, column 6: \" \" is no cell; a cell is one of \".abcdefghij\""},
    };
    // Each damaged input must throw a DIOException whose message matches exactly; a read that
    // returns fails the case, named by its what.
    for (const auto& c : cases) {
        try {
            RoundFile::read(streamOf(c.bytes), u"r.txt");
            ADD_FAILURE() << c.what << ": read";
        } catch (DIOExceptionPtr& e) {
            EXPECT_EQ(narrow(e->getMessage()), c.message) << c.what;
        }
    }
}

// Every round shipped reads whole, starts with an empty top row and has bricks to clear.
TEST_F(RoundFileTest, ReadsEveryRoundOfTheGame) {
    for (int round = 1; round <= 50; ++round) {
        char name[32];
        // %02d pads the round to two digits, giving round01.txt to round50.txt.
        std::snprintf(name, sizeof name, "/data/bxm/rounds/round%02d.txt", round);
        // The shipped rounds are read from the source tree in binary mode, so their line ends
        // reach the reader as stored.
        std::ifstream in(std::string(MOSSYARD_SOURCE_DIR) + name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        RoundFilePtr file = RoundFile::read(streamOf(bytes.str()), u"round");
        // Row 0 of every round must hold only empty cells.
        for (int column = 0; column < RoundFile::columns; ++column) EXPECT_EQ(file->kindAt(0, column), 0) << round;
        EXPECT_GT(file->hitsToClear(), 0) << round;
    }
}

}  // namespace
