/*
 * Reads the archive file's size and byte ranges with the Win32 calls; each failure is refused with
 * its byte position, and DBetweenReads runs after each successful read.
 */
#include "d7zipfile.h"
#include <string>
#include "ce.h"
#include "d7ziprefusal.h"
#include "dbetweenreads.h"

namespace dfc::io {

using d7zip::refuse;

uint64_t D7zipFile::size() const {
    DWORD high = 0;
    const DWORD low = GetFileSize(handle, &high);
    if (low == 0xFFFFFFFF && high == 0) refuse("it cannot be read");
    return uint64_t(high) << 32 | low;
}

std::vector<uint8_t> D7zipFile::read(uint64_t position, uint64_t count) const {
    // ReadFile takes a 32-bit count, so larger counts are refused before any allocation.
    if (count > UINT32_MAX) refuse("it cannot be read at byte " + std::to_string(position));
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    LONG high = LONG(position >> 32);
    const DWORD low = SetFilePointer(handle, LONG(uint32_t(position)), &high, FILE_BEGIN);
    DWORD got = 0;
    // The seek fails unless both returned words match the position asked for, and a short read
    // fails too.
    if (low != DWORD(position) || uint64_t(uint32_t(high)) != position >> 32 ||
        (count > 0 && (!ReadFile(handle, bytes.data(), DWORD(count), &got, nullptr) || got != count)))
        refuse("it cannot be read at byte " + std::to_string(position));
    DBetweenReads::passed();
    return bytes;
}

}  // namespace dfc::io
