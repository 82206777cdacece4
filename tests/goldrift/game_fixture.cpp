/*
 * Helpers for the Goldrift tests: they write map files in the game's text format into the test
 * folder, read them with Goldrift::readMap and reset the game for play, read the grid back as rows
 * of text, put a runner on a cell, and run frames until a game state comes. loadLevel builds on
 * writeMap, which builds on writeFile, so a test can give a map as rows and get a ready level.
 */
#include "game_fixture.h"
#include <algorithm>
#include "captured_diagnostics.h"

void GoldriftTest::writeFile(int n, const std::string& bytes) {
    folder.write("gdr/maps/" + std::to_string(n) + ".txt", bytes);
}

void GoldriftTest::writeMap(int n, const std::vector<std::string>& rows) {
    // The first row's length is the width and the row count the height, each on a CRLF line before
    // the rows: three rows of five give 5, 3 and the rows.
    std::string bytes = std::to_string(rows[0].size()) + "\r\n" + std::to_string(rows.size()) + "\r\n";
    for (const std::string& row : rows) bytes += row + "\r\n";
    writeFile(n, bytes);
}

// A map file holds no holes: they are dug in bricks, so the file has a brick where the grid
// gets a hole.
void GoldriftTest::loadLevel(int n, const std::vector<std::string>& rows) {
    auto isHole = [](char cell) { return cell == 'd' || cell == 'D'; };
    std::vector<std::string> file = rows;
    for (std::string& row : file) std::replace_if(row.begin(), row.end(), isHole, '#');
    writeMap(n, file);
    ASSERT_TRUE(Goldrift::readMap(n)) << diagnostics();
    // The holes go back over the bricks once the file is read.
    for (size_t row = 0; row < rows.size(); ++row)
        for (size_t col = 0; col < rows[row].size(); ++col)
            if (isHole(rows[row][col])) Goldrift::grid[int(row) * Goldrift::gridWidth + int(col)] = rows[row][col];
    Goldrift::level = n;
    Goldrift::lives = Goldrift::startLives;
    Goldrift::score = 0;
    Goldrift::gameState = Goldrift::playState;
    Goldrift::hero->state = Runner::standing;
    Goldrift::hero->cellEntered = false;
    for (int i = 0; i < Goldrift::enemyCount; ++i) {
        Goldrift::enemies[i]->state = Runner::standing;
        Goldrift::enemies[i]->cellEntered = false;
    }
}

std::vector<std::string> GoldriftTest::gridRows() {
    std::vector<std::string> rows;
    for (int row = 0; row < Goldrift::gridHeight; ++row) {
        std::string text;
        for (int col = 0; col < Goldrift::gridWidth; ++col) text += cellAt(col, row);
        rows.push_back(text);
    }
    return rows;
}

void GoldriftTest::place(const RunnerPtr& runner, int col, int row, int state) {
    runner->col = col;
    runner->row = row;
    runner->cell = row * Goldrift::gridWidth + col;
    runner->offsetX = runner->offsetY = 0;
    runner->state = state;
    runner->cellEntered = false;
}

std::string GoldriftTest::diagnostics() {
    return printedDiagnostics();
}

bool GoldriftTest::runUntil(int state, int limit) {
    for (int i = 0; i < limit && Goldrift::gameState != state; ++i) frames(1);
    return Goldrift::gameState == state;
}
