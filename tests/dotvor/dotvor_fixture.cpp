/*
 * Test helpers that build Dotvor maps from text and drive the game without the frame loop. useMaze
 * joins rows into one map text, sets the game's map size from them and installs the map that
 * readMap reads, with its wall pictures chosen. startPlaying starts a new game in play mode and
 * runs its intro out through steps, which calls the game's update once per step.
 */
#include "dotvor_fixture.h"
#include "byte_arrays.h"
#include "dbytearrayinputstream.h"
#include "ddatainputstream.h"
#include "captured_diagnostics.h"

using dfc::io::DByteArrayInputStream;
using dfc::io::DDataInputStream;

MapBasePtr DotvorTest::readMap(const std::string& bytes, int width, int height) {
    MapBasePtr map = new MapBase(width, height, DotvorGame::cellWidth, DotvorGame::cellHeight);
    map->read(new DDataInputStream(new DByteArrayInputStream(bytesOf(bytes))), u"map.txt");
    return map;
}

void DotvorTest::useMaze(const std::vector<std::string>& rows) {
    std::string bytes;
    // Rows are joined by CR LF with none after the last, so the rows "ab" and "cd" read as
    // "ab\r\ncd".
    for (size_t i = 0; i < rows.size(); ++i) bytes += rows[i] + (i + 1 < rows.size() ? "\r\n" : "");
    DotvorGame::mapWidth = int(rows[0].size());
    DotvorGame::mapHeight = int(rows.size());
    DotvorGame::map = readMap(bytes, DotvorGame::mapWidth, DotvorGame::mapHeight);
    DotvorGame::map->chooseTiles();
}

void DotvorTest::startPlaying() {
    ASSERT_TRUE(DotvorGame::game->newGame());
    DotvorGame::playMode = 1;
    steps(DotvorGame::introSteps);
}

void DotvorTest::steps(int count) {
    for (int i = 0; i < count; ++i) DotvorGame::game->update();
}

SpookyBasePtr DotvorTest::ghostAt(int kind, int x, int y) {
    SpookyBasePtr ghost = new SpookyBase(kind, 0);
    ghost->setPosition(px(x), px(y));
    return ghost;
}

std::string DotvorTest::diagnostics() {
    return printedDiagnostics();
}
