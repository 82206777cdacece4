// JPEG decoding into a 16-bit surface, as the backgrounds and splash pictures are read.
// Seeds: *.jpg
// Timeout: 20 s
#include "fuzz_app.h"
#include "fuzz_target.h"

namespace {

const fuzz::Target target("jpeg", fuzz::decodesPicture);

}  // namespace
