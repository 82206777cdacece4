// The maze game's map reader and the searches the game runs on a map it has read (the start
// check, the reach of the player, the tunnel pairs, the wall choice), on the game's maze of
// 20 x 25 cells. The game mode, which decides whether the dots are laid, follows the input's
// length, so that each mode is reached.
// Seeds: dtv/maps/*.txt
// Max length: 1048576 bytes
// Timeout: 60 s
#include "dioexception.h"
#include "dotvorgame.h"
#include "fuzz_app.h"
#include "fuzz_target.h"
#include "mapbase.h"
#include "mazerules.h"

namespace {

bool readMap(const uint8_t* data, size_t size) {
    DotvorGame::gameMode = int(size % 4);
    MapBasePtr map = new MapBase(MazeRules::width, MazeRules::height, 8, 8);
    try {
        map->read(fuzz::dataStream(data, size), u"map");
        map->check(u"map");
    } catch (dfc::io::DIOExceptionPtr&) {
        return false;
    }
    map->chooseTiles();
    map->reachableEmptyCells();
    for (const auto& [x, y] : map->tunnelCells())
        for (int way = 0; way < 4; ++way) map->farTunnel(x, y, way < 2 ? way * 2 - 1 : 0, way < 2 ? 0 : way * 2 - 5);
    return true;
}

const fuzz::Target target("dotvor_map", readMap);

}  // namespace
