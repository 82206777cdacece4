// The map reader: the grid it builds on either screen, the starts it takes out, and the maps
// it refuses (with a diagnostic and the main menu) instead of throwing; and the code entry
// that jumps to a level.
#include <gtest/gtest.h>
#include <iterator>
#include "game_fixture.h"
#include "gamemenu.h"
#include "gametables.h"
#include "keystate.h"

namespace {

// The open level as stored, 1 when none is.
int storedOpenLevel() { return GameMenu::loadOption(GameTables::goldriftId + u"openlevel", 1); }

// Five cells by three, holding a hero's start P, two enemy starts A, an exit E, two $, a G and a
// handrail.
const std::vector<std::string> smallMap = {
    "P $ A",
    "##E#G",
    "$ A -",
};

}  // namespace

class MapReading : public GoldriftTest {};

TEST_F(MapReading, ASmallMapIsWidenedWithArmourAndItsStartsAreTakenOut) {
    inGame([&] {
        writeMap(80, smallMap);
        ASSERT_TRUE(Goldrift::readMap(80)) << diagnostics();
        // On this screen the 5 x 3 map grows to 12 x 14, every cell beyond it filled with armour
        // B.
        EXPECT_EQ(Goldrift::gridWidth, 12);
        EXPECT_EQ(Goldrift::gridHeight, 14);
        const std::vector<std::string> rows = gridRows();
        EXPECT_EQ(rows[0], "  $  BBBBBBB");
        // The starts are cleared to blanks and the exit is held as X until opened.
        EXPECT_EQ(rows[1], "##X#GBBBBBBB");
        EXPECT_EQ(rows[2], "$   -BBBBBBB");
        EXPECT_EQ(rows[13], "BBBBBBBBBBBB");
        // Cells count row by row across the widened width: the second enemy, column 2 of row 2, is
        // 2 x 12 + 2 = 26, and the exit 12 + 2 = 14.
        EXPECT_EQ(Goldrift::hero->cell, 0);
        EXPECT_FALSE(Goldrift::hero->isEnemy);
        EXPECT_EQ(Goldrift::enemyCount, 2);
        EXPECT_EQ(Goldrift::enemies[0]->cell, 4);
        EXPECT_EQ(Goldrift::enemies[1]->cell, 2 * 12 + 2);
        EXPECT_EQ(Goldrift::exitCell, 12 + 2);
        EXPECT_EQ(Goldrift::goldLeft, 2) << "'G' scores but does not count";
        // The distance field is sized to the widened grid, 168 cells.
        EXPECT_EQ(Goldrift::distance->length, 12 * 14);
        EXPECT_TRUE(Goldrift::pathsReset);
    });
}

// However its lines end, a map reads alike, the last line with its line end or without, and with
// the empty lines an editor may leave after it.
TEST_F(MapReading, ReadsLinesEndedByCrLfLfOrCr) {
    const std::vector<std::string> lines = {"5", "3", smallMap[0], smallMap[1], smallMap[2]};
    // Joins the lines with end, and puts one after the last only when last is set.
    auto ended = [&](const std::string& end, bool last) {
        std::string text;
        for (size_t i = 0; i < lines.size(); ++i) text += lines[i] + (last || i + 1 < lines.size() ? end : "");
        return text;
    };
    inGame([&] {
        writeMap(80, smallMap);
        ASSERT_TRUE(Goldrift::readMap(80)) << diagnostics();
        const std::vector<std::string> grid = gridRows();
        // LF, CR, LF with the last line unended, CRLF with two empty lines after, and LF with one;
        // each must give the grid read from writeMap's CRLF file.
        const std::string texts[] = {ended("\n", true), ended("\r", true), ended("\n", false),
                                     ended("\r\n", true) + "\r\n\r\n", ended("\n", true) + "\n"};
        for (int i = 0; i < int(std::size(texts)); ++i) {
            writeFile(81 + i, texts[i]);
            ASSERT_TRUE(Goldrift::readMap(81 + i)) << i << diagnostics();
            EXPECT_EQ(gridRows(), grid) << i;
        }
    });
}

TEST_F(MapReading, AnEleventhEnemyStaysInTheGrid) {
    inGame([&] {
        // Eleven enemy starts: ten are taken out, so the eleventh, at column 10, stays an A in the
        // grid.
        writeMap(80, {"AAAAAAAAAAAP", "############"});
        ASSERT_TRUE(Goldrift::readMap(80));
        EXPECT_EQ(Goldrift::enemyCount, 10);
        EXPECT_EQ(gridRows()[0], "          A ");
        EXPECT_TRUE(Goldrift::isFree(10, 0, false)) << "drawn as a brick, no obstacle";
    });
}

class MapReadingPocketPc : public PocketPcGoldriftTest {};

TEST_F(MapReadingPocketPc, TheLargeScreenWidensToItsOwnRing) {
    inGame([&] {
        writeMap(80, smallMap);
        ASSERT_TRUE(Goldrift::readMap(80));
        // On the PocketPc screen tiles are 20 wide and the same map grows to 13 x 17; a map of
        // that size is kept as it is.
        EXPECT_EQ(Goldrift::tileWidth, 20);
        EXPECT_EQ(Goldrift::gridWidth, 13);
        EXPECT_EQ(Goldrift::gridHeight, 17);
        std::vector<std::string> rows(17, "             ");
        rows[0][0] = 'P';
        writeMap(81, rows);
        ASSERT_TRUE(Goldrift::readMap(81));
        EXPECT_EQ(Goldrift::gridWidth, 13) << "13 x 17 is wide and high enough";
        EXPECT_EQ(Goldrift::gridHeight, 17);
    });
}

// A map edited by hand is refused in one line naming its entry, the line and the fault; the game
// goes back to its menu.
TEST_F(MapReading, DamagedMapsAreRefusedWithADiagnosticAndTheMainMenu) {
    struct Case {
        const char* what;
        std::string bytes;  // empty: no file at all
        std::string reason;
    };
    // Two rows of five, the last ended: the good body several cases change.
    const std::string rows = "P $  \r\n#####\r\n";
    const Case cases[] = {
        {"a missing map", "", "cannot open the resource /gdr/maps/91.txt"},
        {"a width that is no number", "x5\r\n2\r\n" + rows, "gdr/maps/92.txt, line 1: \"x5\" is no width"},
        {"an empty first line", "\r\n2\r\n" + rows, "gdr/maps/93.txt, line 1: \"\" is no width"},
        {"a height of 0", "5\r\n0\r\n", "gdr/maps/94.txt, line 2: a height of 0"},
        {"a file that ends in its size", "5\r\n", "gdr/maps/95.txt: the file ends before line 2, the height"},
        {"a file cut after a row", "5\r\n2\r\nP $  \r\n", "gdr/maps/96.txt: the file ends before line 4, row 2 of 2"},
        {"a row made longer", "5\r\n2\r\nP $   \r\n#####\r\n", "gdr/maps/97.txt, line 3: 6 cells, not 5"},
        {"a row doubled", "5\r\n2\r\n" + rows + "#####\r\n", "gdr/maps/98.txt, line 5: a line past the last, line 4"},
        {"the width lowered by one", "4\r\n2\r\n" + rows, "gdr/maps/99.txt, line 3: 5 cells, not 4"},
        {"a Z", "5\r\n2\r\nP $Z \r\n#####\r\n",
         "gdr/maps/100.txt, line 3, column 4: \"Z\" is no cell; a cell is one of \" #BH-$G~EPA\""},
        {"no hero's start", "3\r\n1\r\n $E\r\n", "gdr/maps/101.txt: the map has no hero's start \"P\""},
        {"too many cells", "200\r\n200\r\n", "gdr/maps/102.txt, line 2: 200 x 200 cells, more than 32767"},
        {"sizes whose product overflows", "31313\r\n92308\r\n",
         "gdr/maps/103.txt, line 2: 31313 x 92308 cells, more than 32767"},
        {"a row after empty lines past the last", "5\r\n2\r\n" + rows + "\r\n\r\n#\r\n",
         "gdr/maps/104.txt, line 7: a line past the last, line 4"},
        {"a second hero's start", "5\r\n2\r\nP $ P\r\n#####\r\n",
         "gdr/maps/105.txt, line 3, column 5: a second \"P\", the first on line 3, column 1; it may stand once"},
        {"a second exit", "5\r\n2\r\nPE $ \r\n###E#\r\n",
         "gdr/maps/106.txt, line 4, column 4: a second \"E\", the first on line 3, column 2; it may stand once"},
        {"the blanks ending a row trimmed", "5\r\n2\r\nP $\r\n#####\r\n",
         "gdr/maps/107.txt, line 3: 3 cells, not 5, as if the blanks ending it were cut: blanks are cells"},
        {"a row of blanks trimmed", "5\r\n3\r\n" + rows.substr(0, 7) + "\r\n#####\r\n",
         "gdr/maps/108.txt, line 4: 0 cells, not 5, as if the blanks ending it were cut: blanks are cells"},
        {"a short row that still ends in a blank", "5\r\n2\r\nP $ \r\n#####\r\n",
         "gdr/maps/109.txt, line 3: 4 cells, not 5"},
        {"a tab for blanks", "9\r\n2\r\nP\t $\r\n#########\r\n",
         "gdr/maps/110.txt, line 3, column 2: a tab stands where cells do"},
    };
    inGame([&] {
        // Raised before each case, so the first case is level 91, as its expected text names.
        int n = 90;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            ++n;
            if (!c.bytes.empty()) writeFile(n, c.bytes);
            // Play and the pause menu are set first, so the menu state and main mode after the
            // failure are readMap's doing.
            Goldrift::gameState = Goldrift::playState;
            Goldrift::menuMode = Goldrift::pauseMode;
            EXPECT_FALSE(Goldrift::readMap(n));
            const std::string printed = diagnostics();
            const std::string named = "Goldrift: level " + std::to_string(n) + " cannot be played: " + c.reason;
            // rfind finds the latest such line, the one this case printed.
            const size_t line = printed.rfind(named);
            ASSERT_NE(line, std::string::npos) << printed;
            // The whole line, but for a missing map's, which goes on with where it was looked for.
            if (!c.bytes.empty()) {
                // The line end must follow at once, so nothing is printed after the reason.
                EXPECT_EQ(printed.find_first_of("\r\n", line), line + named.size()) << printed;
            }
            EXPECT_EQ(Goldrift::gameState, Goldrift::menuState);
            EXPECT_EQ(Goldrift::menuMode, Goldrift::mainMode);
            EXPECT_EQ(Goldrift::openLevel, 1);
            EXPECT_EQ(storedOpenLevel(), 1);
        }
    });
}

TEST_F(MapReading, TheCodeEntryJumpsOnlyToLevelsThatExist) {
    inGame([&] {
        ASSERT_TRUE(Goldrift::readMap(1));
        Goldrift::level = 1;
        Goldrift::gameState = Goldrift::playState;
        auto enter = [](int number) {
            // A number entered goes in through KeyState and is taken on the next frame, which
            // clears numberEntered.
            KeyState::enteredNumber = number;
            KeyState::numberEntered = true;
            frames(1);
            EXPECT_FALSE(KeyState::numberEntered);
        };
        // 76 and 99 name no level, so neither the level nor the open level moves and play goes on.
        enter(76);
        EXPECT_EQ(Goldrift::level, 1) << "no level 76";
        EXPECT_EQ(Goldrift::openLevel, 1);
        enter(99);
        EXPECT_EQ(Goldrift::openLevel, 1);
        EXPECT_EQ(Goldrift::gameState, Goldrift::playState);
        enter(3);
        EXPECT_EQ(Goldrift::level, 3);
        EXPECT_EQ(Goldrift::openLevel, 3);
        EXPECT_EQ(storedOpenLevel(), 3);
        // 0 is no level but turns invulnerable on, and a second 0 turns it off.
        enter(0);
        EXPECT_TRUE(Goldrift::invulnerable);
        enter(0);
        EXPECT_FALSE(Goldrift::invulnerable);
    });
}

TEST_F(MapReading, AStoredLevelOutsideTheLevelsIsNamedAndTheFirstIsOpen) {
    // Checks the stored openlevel against the levels 1 to 75, with 1 open when the stored one lies
    // outside, read back through Goldrift::openLevel.
    expectStoredRange([] { return GameTables::goldriftId + u"openlevel"; }, 1, 75, 1,
                      [] { return Goldrift::openLevel; });
}

TEST_F(MapReading, TheOpenLevelRisesOnlyAfterAGoodReadAndNeverAboveTheLast) {
    inGame([&] {
        // A file ending after its width fails, and the open level stays at 1.
        writeFile(80, "5\r\n");
        EXPECT_FALSE(Goldrift::readMap(80));
        EXPECT_EQ(Goldrift::openLevel, 1);
        writeMap(80, smallMap);
        EXPECT_TRUE(Goldrift::readMap(80));
        // A good read of level 80 opens only up to 75, the last level.
        EXPECT_EQ(Goldrift::openLevel, 75);
        EXPECT_EQ(storedOpenLevel(), 75);
    });
}

TEST_F(MapReading, AMapWithoutAnExitForgetsThePreviousOne) {
    inGame([&] {
        loadLevel(80, {"P$   E      ", "############"});
        ASSERT_EQ(Goldrift::exitCell, 5);
        // The second map has no E, so exitCell goes back to -1 instead of keeping column 5 from
        // the first.
        loadLevel(81, {"P$          ", "############"});
        EXPECT_EQ(Goldrift::exitCell, -1);
        place(Goldrift::hero, 1, 0, Runner::walking);
        // Taking the last gold then opens no exit anywhere.
        Goldrift::enterCell(Goldrift::hero);
        EXPECT_EQ(Goldrift::goldLeft, 0);
        for (const std::string& row : gridRows()) EXPECT_EQ(row.find('E'), std::string::npos) << row;
    });
}
