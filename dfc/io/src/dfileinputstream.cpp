/*
 * A file input stream over a Windows handle: opening resolves the name to a path, and each read
 * calls DBetweenReads::passed() once it succeeds.
 */
#include "dfileinputstream.h"
#include "ce.h"
#include "dbetweenreads.h"
#include "dfileaccess.h"
#include "dioexception.h"

namespace dfc::io {

using namespace lang;

DFileInputStreamPtr DFileInputStream::open(const DStringPtr& name) {
    DStringPtr path = fileaccess::pathOf(name);
    HANDLE file = fileaccess::create(path, GENERIC_READ, OPEN_EXISTING);
    if (!file) throw DFileNotFoundExceptionPtr(new DFileNotFoundException(u"File: " + path + u" not found."));
    return new DFileInputStream(file);
}

int DFileInputStream::available() {
    // Measures the bytes left by seeking to the end and back to where it was; any failed seek
    // throws.
    DWORD current = SetFilePointer(handle, 0, nullptr, FILE_CURRENT);
    DWORD end = SetFilePointer(handle, 0, nullptr, FILE_END);
    if (current == INVALID_SET_FILE_POINTER || end == INVALID_SET_FILE_POINTER ||
        SetFilePointer(handle, LONG(current), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
        DFC_THROW(DIOException);
    return int32_t(end - current);
}

int DFileInputStream::read(const DbyteArrayPtr& b, int off, int len) {
    fileaccess::checkArguments(b, off, len);
    DWORD got = 0;
    if (!ReadFile(handle, b->data + off, DWORD(len), &got, nullptr)) DFC_THROW(DIOException);
    DBetweenReads::passed();
    // Zero bytes read means the end of the file, reported as -1.
    return got == 0 ? -1 : int(got);
}

int DFileInputStream::read() {
    uint8_t byte = 0;
    DWORD got = 0;
    if (!ReadFile(handle, &byte, 1, &got, nullptr)) DFC_THROW(DIOException);
    DBetweenReads::passed();
    // Unlike the array read, the end of the file here throws DEOFException instead of returning
    // -1.
    if (got == 0) DFC_THROW(DEOFException);
    return byte;
}

void DFileInputStream::close() { fileaccess::close(handle); }

// Always rewinds to the start of the file.
void DFileInputStream::reset() { SetFilePointer(handle, 0, nullptr, FILE_BEGIN); }

int64_t DFileInputStream::skip(int64_t n) { return fileaccess::skip(handle, n); }

}  // namespace dfc::io
