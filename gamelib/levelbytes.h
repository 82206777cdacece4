#pragma once
#include <cstdint>
#include "dinputstream.h"
#include "dprimitives.h"

// A binary level file read from its start, counting what it really holds: its size is held
// against what its header and records make, whatever they claim, by reading to its end.
class LevelBytes {
public:
    explicit LevelBytes(const dfc::io::DInputStreamPtr& in) : in(in) {}

    // 0 to 255; throws DEOFException at the end, every byte there was counted.
    int32_t next();
    // Throws DEOFException when the file ends first, every byte there was counted.
    void fill(const dfc::lang::DbyteArrayPtr& bytes);
    void skip(int64_t count);
    // The bytes read so far.
    int64_t passed() const { return read; }
    // The whole file's size: the bytes passed and those left, passed to its end.
    int64_t size();

private:
    static constexpr int32_t chunkSize = 65536;

    dfc::io::DInputStreamPtr in;
    int64_t read = 0;
};
