/*
 * Checks that the game's 7z reader, D7zipInputStream, answers truncated, foreign and damaged
 * archives with DIOExceptionPtr, never with wrong bytes or a crash. SetUp packs the same three
 * entries twice: lzma.dat with LZMA and copy.dat with Copy. damage copies one of them to a new
 * name with a run of bytes changed. Each test then calls openArchive on that copy and reads
 * entries by name with open, expecting one or both to throw.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include "archive_fixture.h"
#include "d7zipinputstream.h"
#include "dioexception.h"
#include "text.h"

using namespace dfc::io;
using namespace dfc::lang;

namespace {

// Builds 2000 bytes that cycle through the 17 characters from first upward, so 'a' gives "ab…q"
// over and over; the three start characters keep the entries apart, which lets a test find one
// entry inside the Copy archive.
std::string pattern(char first) {
    std::string bytes;
    for (int i = 0; i < 2000; ++i) bytes += char(first + i % 17);
    return bytes;
}

const ArchiveTest::Files files = {{"a.bin", pattern('a')}, {"b.bin", pattern('A')}, {"c.bin", pattern('0')}};

// Opens every entry; true when each gives its bytes or DIOException, never anything else.
bool entriesFailCleanly(int* failures) {
    *failures = 0;
    for (const auto& [name, bytes] : files) {
        try {
            D7zipInputStreamPtr in = D7zipInputStream::open(new DString(name.c_str()));
            // An entry that opens must hold exactly its packed bytes; one that reads back
            // different bytes fails at once, since only a thrown DIOExceptionPtr counts as failing
            // cleanly.
            if (std::string(reinterpret_cast<const char*>(in->getData()), in->getSize()) != bytes) return false;
        } catch (DIOExceptionPtr&) {
            ++*failures;
        }
    }
    return true;
}

}  // namespace

class DamagedArchive : public ArchiveTest {
protected:
    // Runs before each test, so every test starts from the two sound archives.
    void SetUp() override {
        ArchiveTest::SetUp();
        pack("lzma.dat", files, "LZMA");
        pack("copy.dat", files, "Copy");
    }

    // The range is clipped at the file's end, so at = size - 1 with count 4 changes the last byte
    // only. XOR with the nonzero 0x5A changes every touched byte. The source archive is left as it
    // was for later calls.
    void damage(const std::string& archive, const std::string& to, size_t at, size_t count) {
        std::string bytes = folder.read(archive);
        for (size_t i = at; i < at + count && i < bytes.size(); ++i) bytes[i] = char(bytes[i] ^ 0x5A);
        folder.write(to, bytes);
    }
};

TEST_F(DamagedArchive, FilesThatAreNoArchivesAreRefusedAtOpen) {
    std::string archive = folder.read("lzma.dat");
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"text", "this is not an archive at all"},
        {"signature only", archive.substr(0, 6)},
        {"start header only", archive.substr(0, 32)},
        {"cut in half", archive.substr(0, archive.size() / 2)},
        {"last byte missing", archive.substr(0, archive.size() - 1)},
    };
    for (const Case& c : cases) {
        folder.write("bad.dat", c.bytes);
        EXPECT_THROW(D7zipInputStream::openArchive(u"bad.dat", u"password"), DIOExceptionPtr) << c.name;
        // open must throw too, so no entry is read from an archive that was refused.
        EXPECT_THROW(D7zipInputStream::open(u"a.bin"), DIOExceptionPtr) << c.name;
    }
}

// Another format put in the archive's place, as a zip renamed game.dat, is named as what it is
// when its first bytes show it, with the way to repack; anything else is no 7z archive.
TEST_F(DamagedArchive, AnotherFormatInItsPlaceIsNamedWithTheWayToRepack) {
    folder.write("a.txt", pattern('a'));
    const std::string repack = "; repack it as docs/data.md says (LZMA, one folder an entry, no filters)";
    struct Case {
        const char* made;  // the 7z tool's type, or the bytes themselves
        std::string bytes;
        std::string told;
    } cases[] = {
        {"zip", "", "it is a zip archive, not a 7z archive" + repack},
        {"tar", "", "it is a tar archive, not a 7z archive" + repack},
        {"gzip", "", "it is a gzip file, not a 7z archive" + repack},
        {"bzip2", "", "it is a bzip2 file, not a 7z archive" + repack},
        {"xz", "", "it is an xz file, not a 7z archive" + repack},
        {"an empty zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'),
         "it is a zip archive, not a 7z archive" + repack},
        {"a RAR start", std::string("Rar!\x1A\x07\x01\x00", 8) + std::string(40, 'x'),
         "it is a RAR archive, not a 7z archive" + repack},
        {"a zstd start", std::string("\x28\xB5\x2F\xFD", 4) + std::string(40, 'x'),
         "it is a zstd file, not a 7z archive" + repack},
        {"text", "PK is where it starts, and no more", "it is no 7z archive"},
        {"a tar's mark too early", std::string(100, ' ') + "ustar" + std::string(200, ' '), "it is no 7z archive"},
    };
    for (const Case& c : cases) {
        if (c.bytes.empty()) {
            // rm -f comes first because 7zz a adds to an archive that already exists. -t names the
            // type, and -bso0 -bsp0 keep the tool quiet.
            const std::string command = "cd '" + folder.path() + "' && rm -f other.dat && 7zz a -bso0 -bsp0 -t" +
                                        c.made + " other.dat a.txt > /dev/null";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        } else {
            folder.write("other.dat", c.bytes);
        }
        try {
            D7zipInputStream::openArchive(u"other.dat", u"password");
            ADD_FAILURE() << c.made << " opened";
        } catch (DIOExceptionPtr& e) {
            // The last two cases carry no mark a known format puts there; the tar mark ustar
            // belongs at offset 257, not 100. They get the plain refusal.
            EXPECT_EQ(narrow(e->getMessage()), "the data archive " + folder.file("other.dat") + ": " + c.told)
                << c.made;
        }
    }
}

TEST_F(DamagedArchive, DamagedHeadersAreRefusedAtOpen) {
    size_t size = folder.read("lzma.dat").size();
    // Bytes 12 to 15 lie in the start header's next-header offset; size - 8 lands in the header at
    // the archive's end.
    damage("lzma.dat", "start.dat", 12, 4);
    damage("lzma.dat", "end.dat", size - 8, 4);
    EXPECT_THROW(D7zipInputStream::openArchive(u"start.dat", u"password"), DIOExceptionPtr);
    EXPECT_THROW(D7zipInputStream::openArchive(u"end.dat", u"password"), DIOExceptionPtr);
}

TEST_F(DamagedArchive, DamagedStoredBytesFailTheirEntryOnly) {
    std::string archive = folder.read("copy.dat");
    // Copy stores entries byte for byte, so b.bin's pattern lies in the archive as it stands.
    // Flipping its 101st byte leaves the headers whole, so openArchive must succeed and only b.bin
    // may fail.
    size_t at = archive.find(pattern('A'));
    ASSERT_NE(at, std::string::npos);
    damage("copy.dat", "bad.dat", at + 100, 1);
    D7zipInputStream::openArchive(u"bad.dat", u"password");
    EXPECT_THROW(D7zipInputStream::open(u"b.bin"), DIOExceptionPtr);
    int failures = 0;
    EXPECT_TRUE(entriesFailCleanly(&failures));
    EXPECT_EQ(failures, 1);
}

// A byte flipped deep in an LZMA stream stops the decoder there: the bytes are LZMA data up to
// that point, and what is told is that they do not unpack.
TEST_F(DamagedArchive, AFlippedByteDeepInAnLzmaStreamIsToldAsBytesThatDoNotUnpack) {
    static const char* const words[] = {"alpha ", "river ", "stone ", "line ", "moss ", "yard ", "gamma ", "delta "};
    std::string text;
    for (int i = 0; i < 20000; ++i) text += words[(i * 7 + i / 13) % 8];
    pack("words.dat", {{"words.txt", text}});
    const std::string archive = folder.read("words.dat");
    // The packed stream lies between the start header's 32 bytes and the header.
    uint64_t headerOffset = 0;
    // Reads the 8-byte little-endian offset at byte 12, counted from the end of the 32-byte start
    // header, so the packed stream spans bytes 32 to 32 + headerOffset. With an offset of 400 the
    // flip lands at 32 + 300 = 332.
    for (int i = 7; i >= 0; --i) headerOffset = headerOffset << 8 | uint8_t(archive[12 + size_t(i)]);
    damage("words.dat", "bad.dat", 32 + size_t(headerOffset) * 3 / 4, 1);
    D7zipInputStream::openArchive(u"bad.dat", u"password");
    try {
        D7zipInputStream::open(u"words.txt");
        ADD_FAILURE() << "read";
    } catch (DIOExceptionPtr& e) {
        EXPECT_EQ(narrow(e->getMessage()), "the data archive " + folder.file("bad.dat") +
                                               ": the entry words.txt is damaged: its packed bytes do not unpack");
    }
}

TEST_F(DamagedArchive, DamagedPackedDataNeverCrashes) {
    size_t size = folder.read("lzma.dat").size();
    // Flips two bytes every 7, from the end of the start header to 9 before the end. A refusal at
    // open is enough; otherwise every entry must read back right or throw.
    for (size_t at = 32; at + 8 < size; at += 7) {
        damage("lzma.dat", "bad.dat", at, 2);
        try {
            D7zipInputStream::openArchive(u"bad.dat", u"password");
        } catch (DIOExceptionPtr&) {
            continue;
        }
        int failures = 0;
        EXPECT_TRUE(entriesFailCleanly(&failures)) << "damage at " << at;
        // Closed before the next round damages and opens bad.dat again.
        D7zipInputStream::closeArchive();
    }
}
