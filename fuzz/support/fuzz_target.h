// A fuzz target's entry: it reads one input and drives what the target drives with it. The fuzz
// programs call it for each input the fuzzer makes, and the tests for each seed, so that a
// target whose reader stops early fails a test instead of fuzzing nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// True when the input was read to its end and all the target drives after it ran; false when
// the reader refused it, or stopped short of its end. An entry catches only the refusal its
// reader throws for bad data; any other exception escapes, a crash for the fuzzer and a failure
// for the tests, so that a reader stopped by a missing set-up is never taken for one refusing
// its input.
using Entry = bool (*)(const uint8_t* data, size_t size);

// A target file registers its entry once, under the file's name ("round" for fuzz/round.cpp).
class Target {
public:
    Target(const char* name, Entry entry);
    // The entry registered under the name; null when there is none.
    static Entry find(const std::string& name);
    // The one entry of a fuzz program; ends the program unless exactly one is registered.
    static Entry only();
};

}  // namespace fuzz
