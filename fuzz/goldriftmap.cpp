// A ladder-game map: a width and a height line, then the rows of cells. What reads whole holds
// exactly width x height cells of the map's own, a hero's start among them, and never more
// cells than the distance field can index; anything else is refused as damaged data.
// Seeds: gdr/maps/*.txt
// Max length: 1048576 bytes
// Timeout: 60 s
#include <string_view>
#include "ddamageddataexception.h"
#include "fuzz_app.h"
#include "fuzz_target.h"
#include "mapfile.h"

namespace {

bool readMap(const uint8_t* data, size_t size) {
    MapFilePtr map = new MapFile();
    try {
        map->read(fuzz::dataStream(data, size), u"map");
    } catch (dfc::io::DDamagedDataExceptionPtr&) {
        return false;
    }
    const int count = map->width * map->height;
    if (map->width < 1 || map->height < 1 || count > MapFile::maxCells || map->cells->length != count) __builtin_trap();
    bool hero = false;
    for (int i = 0; i < count; ++i) {
        const char16_t cell = map->cells[i];
        if (cell > 0xFF || std::string_view(LadderRules::cells).find(char(cell)) == std::string_view::npos)
            __builtin_trap();
        hero = hero || cell == u'P';
    }
    if (!hero) __builtin_trap();
    return true;
}

const fuzz::Target target("goldriftmap", readMap);

}  // namespace
