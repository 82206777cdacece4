/*
 * Reads a 7z header from the start header, through any packed headers, to the file list, keeping
 * the folders and entries, and unpacks single entries on request. The constructor calls readStart,
 * unpacks packed layers with unpackHeader, and then readHeader parses the parts and runs
 * checkFolderWork and checkCoders, so a bad archive is refused as it opens. Header and entry sizes
 * are checked against the file's length or a cap before buffers are allocated for them.
 */
#include "d7zipheader.h"
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include "d7zipbytes.h"
#include "d7zipfile.h"
#include "d7zipfilelist.h"
#include "d7ziplzma.h"
#include "d7ziprefusal.h"
#include "d7zipstreams.h"

namespace dfc::io {

using namespace d7zip;

namespace {

constexpr uint8_t signature[6] = {'7', 'z', 0xBC, 0xAF, 0x27, 0x1C};

void skipArchiveProperties(D7zipBytes& in) {
    // Each property is a type byte, a size number and that many bytes; all of them are skipped
    // until kEnd.
    for (uint8_t type = in.byte(); type != kEnd; type = in.byte()) in.skip(in.number());
}

// Formats a file put in the archive's place is often packed in, known by the bytes at `at`.
struct Foreign {
    const char* name;
    size_t at;
    std::string_view magic;
};

// Checked in order: the first format whose magic matches at its offset names the file.
constexpr Foreign foreignFormats[] = {
    {"a zip archive", 0, {"PK\x03\x04", 4}},
    {"a zip archive", 0, {"PK\x05\x06", 4}},  // one without entries
    {"a RAR archive", 0, {"Rar!\x1A\x07", 6}},
    {"a tar archive", 257, {"ustar", 5}},
    {"a gzip file", 0, {"\x1F\x8B\x08", 3}},
    {"a bzip2 file", 0, {"BZh", 3}},
    {"an xz file", 0, {"\xFD\x37zXZ\x00", 6}},
    {"a zstd file", 0, {"\x28\xB5\x2F\xFD", 4}},
};

// The longest start a foreign format is known by.
constexpr uint64_t foreignProbe = 262;

// Refuses a file that is no 7z archive, saying what it is when its first bytes make that plain.
[[noreturn]] void refuseForeign(const D7zipFile& file, uint64_t fileSize) {
    // Reads at most foreignProbe bytes, so a short file is probed whole; 262 covers the tar
    // magic's 5 bytes at 257.
    const std::vector<uint8_t> start = file.read(0, std::min(fileSize, foreignProbe));
    const std::string_view bytes(reinterpret_cast<const char*>(start.data()), start.size());
    for (const Foreign& format : foreignFormats)
        if (bytes.size() >= format.at && bytes.substr(format.at).starts_with(format.magic))
            refuseRepackable(std::string("it is ") + format.name + ", not a 7z archive");
    refuse("it is no 7z archive");
}

}  // namespace

D7zipHeader::D7zipHeader(HANDLE handle) {
    const D7zipFile file(handle);
    uint64_t offset = 0;
    std::vector<uint8_t> header = readStart(file, offset);
    // An archive without entries has no header at all.
    if (header.empty()) return;
    // A packed header unpacks to the header itself, or to another packed one.
    for (int depth = 0;; ++depth) {
        // The first header's positions count from where it lies in the file, signatureHeaderSize +
        // offset; an unpacked layer's count from zero.
        D7zipBytes in(header.data(), header.size(), depth == 0 ? signatureHeaderSize + offset : 0, depth > 0);
        const uint8_t id = in.byte();
        if (id == kHeader) {
            readHeader(in);
            return;
        }
        // At most four packed layers are unpacked; a fifth, or any other part here, is refused at
        // its byte.
        if (id != kEncodedHeader || depth == 4) in.damagedHere(propertyName(id) + " where the header belongs");
        const D7zipStreams streams(in);
        header = unpackHeader(file, in, streams);
    }
}

std::vector<uint8_t> D7zipHeader::readStart(const D7zipFile& file, uint64_t& offset) {
    const uint64_t fileSize = file.size();
    if (fileSize < signatureHeaderSize) refuseForeign(file, fileSize);
    const std::vector<uint8_t> start = file.read(0, signatureHeaderSize);
    if (!std::equal(std::begin(signature), std::end(signature), start.begin())) refuseForeign(file, fileSize);
    // The byte after the signature is the format's major version, and only 0 is read.
    if (start[6] != 0) refuse("it is a 7z archive of a later format, version " + std::to_string(start[6]));
    // The checksum at bytes 8..11 covers bytes 12..31: the next header's offset, size and
    // checksum.
    if (crcOf(&start[12], 20) != littleEndian32(&start[8]))
        refuse("its header is damaged: the start header does not match its checksum");
    uint64_t size = 0;
    // Both 64-bit fields are little-endian, so the bytes are taken from the highest down: bytes 12
    // and 13 of 0x10 and 0x02, with the rest zero, give offset 0x0210, which is 528.
    for (int i = 7; i >= 0; --i) {
        offset = offset << 8 | start[12 + size_t(i)];
        size = size << 8 | start[20 + size_t(i)];
    }
    // The cap comes before the bounds check and the read, so a claimed size never allocates more
    // than maxHeaderSize.
    if (size > maxHeaderSize)
        refuse("its header is damaged: the start header gives it " + sizeText(size) + ", more than the " +
               sizeText(maxHeaderSize) + " a header may have");
    const uint64_t after = fileSize - signatureHeaderSize;
    // The offset is checked first, so after - offset cannot wrap.
    if (offset > after || size > after - offset)
        refuse("its header is damaged: the start header places it past the end of the file, which may be cut short");
    std::vector<uint8_t> header = file.read(signatureHeaderSize + offset, size);
    if (!header.empty() && crcOf(header.data(), header.size()) != littleEndian32(&start[28]))
        refuse("its header is damaged: it does not match its checksum");
    return header;
}

std::vector<uint8_t> D7zipHeader::unpackHeader(const D7zipFile& file, D7zipBytes& in, const D7zipStreams& streams) {
    // A packed header must be exactly one folder with one packed stream.
    if (streams.folders.size() != 1 || streams.packSizes.size() != 1)
        in.damagedHere("a packed header of several folders");
    const D7zipStreams::FolderRecord& record = streams.folders[0];
    const std::string subject = "its header";
    // Coder, dictionary and size are refused before checkStored and unpack, so nothing is unpacked
    // for a folder this reader cannot handle or one that claims too much.
    record.folder.checkCoder(subject);
    record.folder.checkDictionary(subject);
    if (record.folder.unpackSize > maxHeaderSize)
        refuse("its header is damaged: it claims " + sizeText(record.folder.unpackSize) + ", more than the " +
               sizeText(maxHeaderSize) + " a header may have");
    record.folder.checkStored(file, subject);
    std::vector<uint8_t> header = record.folder.unpack(file, record.folder.unpackSize, subject);
    if (record.hasCrc && crcOf(header.data(), header.size()) != record.crc)
        damaged(subject, "its unpacked form does not match its checksum");
    return header;
}

void D7zipHeader::readHeader(D7zipBytes& in) {
    // Each optional part is read only when its id comes next, in the format's order; a part that
    // is out of order or repeated reaches expectEnd instead of its reader.
    uint8_t id = in.byte();
    if (id == kArchiveProperties) {
        skipArchiveProperties(in);
        id = in.byte();
    }
    if (id == kAdditionalStreamsInfo) {
        D7zipStreams{in};  // read past: no entry lies in them
        id = in.byte();
    }
    D7zipStreams main;
    if (id == kMainStreamsInfo) {
        main = D7zipStreams(in);
        id = in.byte();
    }
    if (id == kFilesInfo) {
        files = D7zipFileList(in, main).entries;
        id = in.byte();
    }
    in.expectEnd(id);
    // Folders are kept only after the whole header has been parsed, and both checks see the full
    // list.
    for (const D7zipStreams::FolderRecord& record : main.folders) folders.push_back(record.folder);
    checkFolderWork();
    checkCoders();
}

void D7zipHeader::checkFolderWork() const {
    std::vector<uint64_t> work(folders.size()), entries(folders.size());
    for (const D7zipEntry& entry : files) {
        if (entry.folder < 0) continue;
        uint64_t& unpacked = work[size_t(entry.folder)];
        // The streams' sizes add up to their folder's, so their ends do not overflow.
        const uint64_t end = entry.offset + entry.size;
        // Each entry is unpacked from its folder's start to its end, so its end is its cost; the
        // sum saturates at UINT64_MAX instead of wrapping. Three 30 MiB entries in a row cost 30 +
        // 60 + 90 = 180 MiB, which is above maxFolderWork.
        unpacked = end > UINT64_MAX - unpacked ? UINT64_MAX : unpacked + end;
        ++entries[size_t(entry.folder)];
    }
    for (size_t i = 0; i < folders.size(); ++i)
        if (entries[i] > 1 && work[i] > maxFolderWork)
            refuseRepackable("it is solid: a folder of " + std::to_string(entries[i]) +
                             " entries would be unpacked anew for each, " + sizeText(work[i]) +
                             " in all, more than the " + sizeText(maxFolderWork) + " a folder may take");
}

void D7zipHeader::checkCoders() const {
    const auto packed = [](const D7zipEntry& entry) { return entry.folder >= 0; };
    const auto first = std::find_if(files.begin(), files.end(), packed);
    // An archive with no entry in a folder has nothing to unpack and is not refused.
    if (first == files.end()) return;
    for (const D7zipEntry& entry : files)
        if (packed(entry) && folders[size_t(entry.folder)].coder != D7zipFolder::Coder::other) return;
    const D7zipFolder& folder = folders[size_t(first->folder)];
    // Every packed entry lies in a folder of another coder here, so checkCoder refuses, with the
    // first such folder naming its coder.
    folder.checkCoder(packedBy(folder));
}

std::string D7zipHeader::packedBy(const D7zipFolder& folder) const {
    for (const D7zipEntry& entry : files)
        if (entry.folder >= 0 && folders[size_t(entry.folder)].otherCoder != folder.otherCoder)
            return "some of its entries";
    return "every entry";
}

std::vector<uint8_t> D7zipHeader::unpack(HANDLE handle, const D7zipEntry& entry) const {
    if (entry.folder < 0) return {};
    const D7zipFile file(handle);
    const std::string subject = "the entry " + entry.name;
    if (size_t(entry.folder) >= folders.size()) damaged(subject, "its folder is not in the archive");
    const D7zipFolder& folder = folders[size_t(entry.folder)];
    // Had the archive no entry this reader unpacks, it would have been refused as it opened.
    folder.checkCoder("some of its entries");
    folder.checkDictionary(subject);
    // Written as a difference, so offset plus size cannot overflow; end is then at most the
    // folder's unpackSize.
    if (entry.offset > folder.unpackSize || entry.size > folder.unpackSize - entry.offset)
        damaged(subject, "it lies past the end of its folder");
    folder.checkStored(file, subject);
    const uint64_t end = entry.offset + entry.size;
    // The cap is on end rather than size, because the bytes before the entry are unpacked too; it
    // is tested before any allocation.
    if (end > maxEntrySize)
        refuse(subject + " is too large: it takes " + sizeText(end) + " to unpack, more than the " +
               sizeText(maxEntrySize) + " an entry may take");
    std::vector<uint8_t> bytes = folder.unpack(file, end, subject);
    // The folder unpacks from its start, so the leading offset bytes are dropped: offset 100 and
    // size 50 unpack 150 bytes and keep the last 50.
    if (entry.offset > 0) bytes.erase(bytes.begin(), bytes.begin() + ptrdiff_t(entry.offset));
    if (entry.hasCrc && crcOf(bytes.data(), bytes.size()) != entry.crc)
        damaged(subject, "its bytes do not match their checksum");
    return bytes;
}

}  // namespace dfc::io
