// The fuzzer's call, into the one target a fuzz program holds, on the shared set-up.
#include "fuzz_app.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::Entry entry = fuzz::Target::only();
    fuzz::startApp();
    entry(data, size);
    return 0;
}
