// PNG decoding into a 16-bit surface, as every picture of the game data is read.
// Seeds: *.png
// Timeout: 20 s
#include "fuzz_app.h"
#include "fuzz_target.h"

namespace {

const fuzz::Target target("png", fuzz::decodesPicture);

}  // namespace
