// A brick-game round file: 21 lines of 11 cells, their letters read by the legend the program's
// tables give, then the hits the round needs and each cell's kind and hits.
// Seeds: bxm/data/round*.txt
// Max length: 1048576 bytes
// Timeout: 60 s
#include "dioexception.h"
#include "fuzz_app.h"
#include "fuzz_target.h"
#include "roundfile.h"

namespace {

bool readRound(const uint8_t* data, size_t size) {
    try {
        RoundFilePtr round = RoundFile::read(fuzz::dataStream(data, size), u"round");
        int sum = round->hitsToClear();
        for (int row = 0; row < RoundFile::rows; ++row)
            for (int column = 0; column < RoundFile::columns; ++column)
                sum += round->kindAt(row, column) + round->hitsAt(row, column);
        if (sum < 0) __builtin_trap();
        return true;
    } catch (dfc::io::DIOExceptionPtr&) {
        return false;
    }
}

const fuzz::Target target("round", readRound);

}  // namespace
