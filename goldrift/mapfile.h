#pragma once
#include <cstdint>
#include "dinputstream.h"
#include "dprimitives.h"
#include "dstring.h"
#include "ladderrules.h"
#include "levellines.h"
#include "mapfile.ptr"

// A ladder-game map as stored: the width and the height, each a decimal line, then a line of
// width cells a row, height rows. A map that is not just that, has no hero's start, or holds
// the hero's start or the exit twice, is refused whole.
class MapFile : public dfc::lang::DObject {
public:
    static constexpr int32_t maxCells = LadderRules::maxCells;

    // Throws DDamagedDataException naming the entry, the line and the fault of a map that does
    // not read whole.
    virtual void read(const dfc::io::DInputStreamPtr& in, const dfc::lang::DStringPtr& entry);

    int32_t width = 0;
    int32_t height = 0;
    // Row by row, width x height.
    dfc::lang::DcharArrayPtr cells;

private:
    // A decimal line of 1 to 5 digits, 1 or more.
    static int32_t readSize(LevelLines& lines, const dfc::lang::DStringPtr& what);
};
