/*
 * Reads a level file through one stream while counting every byte that really arrived, so that a
 * size check can compare what the header claims with the file itself. next, fill and skip throw
 * DEOFException when the stream ends early, after counting what did arrive; size reads on to the
 * end and returns the total, so it comes after the records.
 */
#include "levelbytes.h"
#include <algorithm>
#include "dioexception.h"

using dfc::io::DEOFException;
using dfc::io::DEOFExceptionPtr;
using dfc::lang::DbyteArray;
using dfc::lang::DbyteArrayPtr;

int32_t LevelBytes::next() {
    const int32_t byte = in->read();
    if (byte < 0) DFC_THROW(DEOFException);
    read += 1;
    // The stream gives -1 at its end, handled above; the mask keeps the result within 0 to 255.
    return byte & 0xFF;
}

void LevelBytes::fill(const DbyteArrayPtr& bytes) {
    for (int32_t filled = 0; filled < bytes->length;) {
        const int32_t n = in->read(bytes, filled, bytes->length - filled);
        if (n <= 0) DFC_THROW(DEOFException);
        filled += n;
        read += n;
    }
}

// Read, not skipped: a file stream would move past its end as if the bytes were there.
void LevelBytes::skip(int64_t count) {
    const DbyteArrayPtr chunk = new DbyteArray(chunkSize);
    for (int64_t left = count; left > 0;) {
        const int32_t n = in->read(chunk, 0, int32_t(std::min<int64_t>(left, chunkSize)));
        if (n <= 0) DFC_THROW(DEOFException);
        left -= n;
        read += n;
    }
}

int64_t LevelBytes::size() {
    const DbyteArrayPtr chunk = new DbyteArray(chunkSize);
    for (int32_t n; (n = in->read(chunk, 0, chunkSize)) > 0;) read += n;
    return read;
}
