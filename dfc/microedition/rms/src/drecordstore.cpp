/*
 * Keeps record stores in the Windows registry. Each store is a subkey under the current user's
 * application path, and each record is a REG_BINARY value named by its id in decimal.
 * setApplicationName must be called before any store is opened, listed or deleted, because every
 * path is built from that name. An opened store holds its key until closeRecordStore, which the
 * destructor also calls. Each record call works directly on the registry value.
 */
#include "drecordstore.h"
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace dfc::microedition::rms {

using lang::DbyteArray;
using lang::DbyteArrayPtr;
using lang::DString;
using lang::DStringArray;
using lang::DStringArrayPtr;
using lang::DStringPtr;

namespace {

// This is the smallest name buffer used when walking keys or values. It grows when the registry
// reports a longer name.
constexpr DWORD nameBufferLength = 64;

// The name the frame hands over at start-up.
DStringPtr applicationName;

// "Software\Velloran\" + app.name; null when the application has no name.
DStringPtr applicationPath() {
    if (!applicationName) return DStringPtr();
    return u"Software\\Velloran\\" + applicationName;
}

// When the application has no name, the result is null.
DStringPtr storePath(const DStringPtr& name) {
    DStringPtr app = applicationPath();
    if (!app) return DStringPtr();
    return app + u"\\" + name;
}

// A record's value name: its id in decimal.
std::u16string valueName(int id) {
    // Ids are stored in decimal. For example, 42 becomes the name "42" and -3 becomes "-3".
    // Converting each ASCII digit widens it to UTF-16 without any loss.
    std::string digits = std::to_string(id);
    return std::u16string(digits.begin(), digits.end());
}

// The number a value name starts with, read as "%d" reads it; 0 when it starts with none.
int idOf(const char16_t* name) {
    while (*name == u' ' || (*name >= u'\t' && *name <= u'\r')) ++name;
    // Leading whitespace and a single sign are skipped. Digits are read until the first character
    // that is not a digit, so "12abc" gives 12 and "x" gives 0.
    bool negative = *name == u'-';
    if (*name == u'-' || *name == u'+') ++name;
    long long value = 0;
    // The value is clamped at INT_MAX while reading, so a name like "99999999999" gives INT_MAX
    // instead of overflowing.
    for (; *name >= u'0' && *name <= u'9'; ++name) value = std::min<long long>(value * 10 + (*name - u'0'), INT_MAX);
    return int(negative ? -value : value);
}

// The range [offset, offset + numBytes) of data, cut at its end; a start outside the array
// or a negative count is refused before anything is written.
int clippedCount(const DbyteArrayPtr& data, int offset, int numBytes) {
    // An offset equal to the length is allowed and gives a count of 0. For example, with a length
    // of 10 and an offset of 10, nothing is written.
    if (offset < 0 || offset > data->length || numBytes < 0) DFC_THROW(DRecordStoreException);
    // For example, with a length of 10, an offset of 4 and numBytes of 20, the count becomes 6.
    return std::min(numBytes, data->length - offset);
}

}  // namespace

void DRecordStore::setApplicationName(DStringPtr name) { applicationName = name; }

DStringPtr DRecordStore::hostFolder(DStringPtr name) {
    DStringPtr path = storePath(name);
    // With no application name, the path passed here is null.
    return new DString(RegHostFolder(HKEY_CURRENT_USER, path ? path->chars() : nullptr).c_str());
}

DRecordStore::~DRecordStore() { closeRecordStore(); }

DRecordStorePtr DRecordStore::openRecordStore(DStringPtr name, bool createIfNecessary) {
    if (!name) DFC_THROW(lang::DIllegalArgumentException);
    DStringPtr path = storePath(name);
    DRecordStorePtr store = new DRecordStore(name);
    // Opening is tried first. A new key is created only when opening fails and the caller asked
    // for it.
    LONG result = RegOpenKeyExW(HKEY_CURRENT_USER, path->chars(), 0, 0, &store->key);
    if (result != ERROR_SUCCESS && createIfNecessary)
        result = RegCreateKeyExW(HKEY_CURRENT_USER, path->chars(), 0, nullptr, 0, 0, nullptr, &store->key, nullptr);
    if (result == ERROR_SUCCESS) return store;
    // The handle is cleared so that the destructor's closeRecordStore does not close a key that
    // was never opened.
    store->key = nullptr;
    // The registry answers a missing key with "file not found".
    if (result == ERROR_NOT_FOUND || result == ERROR_FILE_NOT_FOUND) DFC_THROW(DRecordStoreNotFoundException);
    DFC_THROW(DRecordStoreException);
}

DStringArrayPtr DRecordStore::listRecordStores() {
    DStringPtr path = applicationPath();
    // With no application name, no list is made.
    if (!path) return DStringArrayPtr();
    HKEY app = nullptr;
    // The application key is created if it is missing, so a fresh application gets an empty list
    // rather than a failure.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path->chars(), 0, nullptr, 0, 0, nullptr, &app, nullptr) != ERROR_SUCCESS)
        return DStringArrayPtr();
    DWORD count = 0, longest = 0;
    LONG result = RegQueryInfoKeyW(app, nullptr, nullptr, nullptr, &count, &longest, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr);
    // If the query fails, the result is null. The loop below then does nothing, and the key is
    // still closed.
    DStringArrayPtr names = result == ERROR_SUCCESS ? new DStringArray(int(count)) : nullptr;
    // Room for the longest name, so that no store hides the ones after it.
    std::vector<WCHAR> buffer(std::max(nameBufferLength, longest + 1));
    for (DWORD i = 0; names && i < count; ++i) {
        DWORD length = DWORD(buffer.size());
        // The enumeration stops at the first failure. Any slots after that point stay null.
        if (RegEnumKeyExW(app, i, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        (*names)[int(i)] = new DString(buffer.data(), int(length));
    }
    RegCloseKey(app);
    return names;
}

void DRecordStore::deleteRecordStore(DStringPtr name) {
    DStringPtr path = storePath(name);
    if (RegDeleteKeyW(HKEY_CURRENT_USER, path->chars()) != ERROR_SUCCESS) DFC_THROW(DRecordStoreNotFoundException);
}

int DRecordStore::getNumRecords() {
    DWORD values = 0;
    // A failed query of any kind is reported as a store that is not open.
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                         nullptr) != ERROR_SUCCESS)
        DFC_THROW(DRecordStoreNotOpenException);
    return int(values);
}

int DRecordStore::getNextRecordID() {
    DWORD longest = 0;
    // Even if this query fails, longest stays 0 and the smallest buffer is used.
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longest, nullptr, nullptr,
                     nullptr);
    // Room for the longest name: a walk that stopped at one would answer an id in use.
    std::vector<WCHAR> valueName(std::max(nameBufferLength, longest + 1));
    // Starting from 0 means an empty store answers 1. It also means names that read as zero or
    // negative never lower the result. For example, values named "1" and "7" give 8.
    int largest = 0;
    for (DWORD i = 0;; ++i) {
        DWORD length = DWORD(valueName.size());
        if (RegEnumValueW(key, i, valueName.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        largest = std::max(largest, idOf(valueName.data()));
    }
    return largest + 1;
}

void DRecordStore::write(int id, const DbyteArrayPtr& data, int offset, int numBytes) {
    // The range checks run before anything reaches the registry.
    int count = clippedCount(data, offset, numBytes);
    // An empty range writes an empty binary value through a null pointer. Data is never read in
    // that case.
    const BYTE* bytes = count > 0 ? reinterpret_cast<const BYTE*>(data->data + offset) : nullptr;
    if (RegSetValueExW(key, valueName(id).c_str(), 0, REG_BINARY, bytes, DWORD(count)) != ERROR_SUCCESS)
        DFC_THROW(DRecordStoreException);
}

int DRecordStore::addRecord(DbyteArrayPtr data, int offset, int numBytes) {
    if (!data) return getNextRecordID();
    if (!key) DFC_THROW(DRecordStoreNotOpenException);
    // The id is worked out from the names already present, so a record deleted at the top lets its
    // id be handed out again.
    int id = getNextRecordID();
    write(id, data, offset, numBytes);
    return id;
}

void DRecordStore::setRecord(int id, DbyteArrayPtr data, int offset, int numBytes) {
    if (!key) DFC_THROW(DRecordStoreNotOpenException);
    // The open check comes first, so a closed store reports that before a null array is looked at.
    if (!data) DFC_THROW(lang::DNullPointerException);
    write(id, data, offset, numBytes);
}

void DRecordStore::deleteRecord(int id) {
    if (!key) DFC_THROW(DRecordStoreNotOpenException);
    RegDeleteValueW(key, valueName(id).c_str());
}

int DRecordStore::getRecordSize(int id) {
    if (!key) DFC_THROW(DRecordStoreNotOpenException);
    DWORD size = 0;
    // An id with no value fails here and is reported as a record store exception.
    if (RegQueryValueExW(key, valueName(id).c_str(), nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        DFC_THROW(DRecordStoreException);
    return int(size);
}

DbyteArrayPtr DRecordStore::getRecord(int id) {
    DWORD size = DWORD(getRecordSize(id));
    // getRecordSize has already checked that the store is open and that the record exists, so the
    // array has the record's exact length.
    DbyteArrayPtr record = new DbyteArray(int(size));
    // An empty record has no storage to read into; the size query has found it already.
    if (size > 0 && RegQueryValueExW(key, valueName(id).c_str(), nullptr, nullptr,
                                     reinterpret_cast<BYTE*>(record->data), &size) != ERROR_SUCCESS)
        DFC_THROW(DRecordStoreException);
    return record;
}

int DRecordStore::getRecord(int id, DbyteArrayPtr buffer, int offset) {
    int size = getRecordSize(id);
    // The record must fit completely between offset and the end of the buffer. For example, a
    // buffer of length 8 with offset 5 can take a record of 3 bytes at most.
    if (offset < 0 || offset > buffer->length || buffer->length - offset < size)
        DFC_THROW(lang::DArrayIndexOutOfBoundsException);
    // room is a separate copy of the size, because the registry rewrites it and size is what the
    // method returns.
    DWORD room = DWORD(size);
    if (size > 0 && RegQueryValueExW(key, valueName(id).c_str(), nullptr, nullptr,
                                     reinterpret_cast<BYTE*>(buffer->data + offset), &room) != ERROR_SUCCESS)
        DFC_THROW(DRecordStoreException);
    return size;
}

void DRecordStore::closeRecordStore() {
    // Clearing the key makes repeated closes do nothing. It also makes every later record call
    // throw "not open".
    if (key) RegCloseKey(key);
    key = nullptr;
}

}  // namespace dfc::microedition::rms
