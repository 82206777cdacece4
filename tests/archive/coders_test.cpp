// The data archive's folders use Copy or LZMA; an entry whose folder names any other coder is
// refused before anything of it is unpacked.
#include <gtest/gtest.h>
#include <zlib.h>
#include <cstdlib>
#include <string>
#include "archive_fixture.h"
#include "d7zipinputstream.h"
#include "dioexception.h"
#include "text.h"

using namespace dfc::io;
using namespace dfc::lang;

namespace {

std::string pattern(char first) {
    std::string bytes;
    for (int i = 0; i < 3000; ++i) bytes += char(first + i % 23);
    return bytes;
}

std::string entryText(const char16_t* name) {
    D7zipInputStreamPtr in = D7zipInputStream::open(name);
    return std::string(reinterpret_cast<const char*>(in->getData()), in->getSize());
}

void putLittleEndian(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = char(value >> (8 * i));
}

uint32_t crcOf(const std::string& bytes, size_t at, size_t count) {
    return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + at), uInt(count)));
}

}  // namespace

// The refusal names the coder, before anything is unpacked; every entry of that coder is
// refused in the same line. An archive none of whose entries can be unpacked is refused as it
// opens, the coder then packing every entry.
class ArchiveCoders : public ArchiveTest {
protected:
    // Whether opening the entry, or the archive when given, is refused naming the coder and
    // what it packs.
    bool refusedNaming(const char16_t* name, const std::string& coder, const char* packs = "some of its entries",
                       const char16_t* archive = nullptr) {
        try {
            if (archive) D7zipInputStream::openArchive(archive, u"password");
            D7zipInputStream::open(name);
        } catch (DIOExceptionPtr& e) {
            said = narrow(e->getMessage());
            return said.find(": " + coder + " packs " + packs + ": this program unpacks Copy and LZMA only" + repack) !=
                   std::string::npos;
        }
        return false;
    }

    std::string said;
    const std::string repack = "; repack it as docs/data.md says (LZMA, one folder an entry, no filters)";
};

TEST_F(ArchiveCoders, AnArchiveOfOtherCodersOnlyIsRefusedAsItOpensNamingTheCoder) {
    const struct {
        const char* coder;  // as the 7z tool takes it after -m0=
        const char* name;
    } cases[] = {
        {"PPMd", "the PPMd coder"},
        {"BZip2", "the BZip2 coder"},
        {"Deflate", "the Deflate coder"},
        {"LZMA2", "the LZMA2 coder"},
        {"Delta -m1=LZMA", "the Delta coder"},
        {"ARM64 -m1=LZMA", "the ARM64 branch converter"},
    };
    for (const auto& c : cases) {
        const std::string archive = std::string(c.name) + ".dat";
        pack(archive, {{"a.bin", pattern('a')}, {"b.bin", pattern('b')}, {"empty.bin", ""}}, c.coder);
        const std::u16string path = platform::widen(archive);
        EXPECT_TRUE(refusedNaming(u"a.bin", c.name, "every entry", path.c_str())) << c.coder << ": " << said;
    }
}

TEST_F(ArchiveCoders, AnArchiveOfSeveralOtherCodersIsRefusedAsItOpensNamingOne) {
    pack("two.dat", {{"a.bin", pattern('a')}}, "PPMd");
    pack("two.dat", {{"b.bin", pattern('b')}}, "Deflate");
    EXPECT_TRUE(refusedNaming(u"a.bin", "the PPMd coder", "some of its entries", u"two.dat")) << said;
}

TEST_F(ArchiveCoders, OneArchiveMixingCodersGivesTheCopyAndLzmaEntriesOnly) {
    // Each addition packs its own folders with its own coder; the first entry's is one the
    // reader lacks, which does not refuse the archive.
    pack("mixed.dat", {{"a.bin", pattern('a')}}, "PPMd");
    pack("mixed.dat", {{"b.bin", pattern('b')}}, "LZMA");
    pack("mixed.dat", {{"c.bin", pattern('c')}}, "Copy");
    D7zipInputStream::openArchive(u"mixed.dat", u"password");
    EXPECT_TRUE(refusedNaming(u"a.bin", "the PPMd coder")) << said;
    EXPECT_EQ(entryText(u"b.bin"), pattern('b'));
    EXPECT_EQ(entryText(u"c.bin"), pattern('c'));
}

TEST_F(ArchiveCoders, EntriesSharingASolidFolderAreToldApartFromTheFolderAfter) {
    // Two entries in one LZMA folder with an empty one between them, then a PPMd folder.
    const std::string command =
        "cd '" + folder.path() + "' && printf '%s' '" + pattern('a') + "' > a.bin && printf '%s' '" + pattern('b') +
        "' > b.bin && : > empty.bin && printf '%s' '" + pattern('c') +
        "' > c.bin && 7zz a -bso0 -bsp0 -t7z -m0=LZMA -ms=on solid.dat a.bin empty.bin b.bin > /dev/null" +
        " && 7zz a -bso0 -bsp0 -t7z -m0=PPMd solid.dat c.bin > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    D7zipInputStream::openArchive(u"solid.dat", u"password");
    EXPECT_EQ(entryText(u"a.bin"), pattern('a'));
    EXPECT_EQ(entryText(u"b.bin"), pattern('b'));
    EXPECT_EQ(entryText(u"empty.bin"), "");
    EXPECT_TRUE(refusedNaming(u"c.bin", "the PPMd coder")) << said;
}

// What the tool makes without options: one solid folder for all, which the reader would unpack
// anew for each entry. The line says so, and how to repack.
TEST_F(ArchiveCoders, APlainArchiveOfTheToolIsToldSolidWithTheWayToRepack) {
    constexpr int entries = 100;
    constexpr size_t size = 20000;
    for (int i = 0; i < entries; ++i) {
        std::string bytes = pattern(char('a' + i % 20));
        bytes.resize(size, char('0' + i % 10));
        folder.write("entries/" + std::to_string(i) + ".txt", bytes);
    }
    const std::string command = "cd '" + folder.path() + "/entries' && 7zz a -bso0 -bsp0 ../game.dat * > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    try {
        D7zipInputStream::openArchive(u"game.dat", u"password");
        ADD_FAILURE() << "opened";
    } catch (DIOExceptionPtr& e) {
        // Each entry unpacks the folder up to its own end: 1, 2, ... 100 entries' worth.
        EXPECT_EQ(
            narrow(e->getMessage()),
            "the data archive " + folder.file("game.dat") + ": it is solid: a folder of 100 entries would be " +
                "unpacked anew for each, " + std::to_string(size * entries * (entries + 1) / 2) +
                " bytes in all, more than the 64 MiB a folder may take; repack it as docs/data.md says (LZMA, one " +
                "folder an entry, no filters)");
    }
}

TEST_F(ArchiveCoders, AHeaderDamagedToNameAnotherCoderIsRefusedBeforeUnpacking) {
    // An unpacked header, so that its coder can be found and changed; the checksums are made
    // to match again, so that only the coder tells the damage.
    const std::string command =
        "cd '" + folder.path() + "' && printf '%s' '" + pattern('a') +
        "' > a.bin && 7zz a -bso0 -bsp0 -t7z -m0=LZMA -mhc=off -ms=off plain.dat a.bin > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string bytes = folder.read("plain.dat");
    const std::string lzma("\x23\x03\x01\x01\x05", 5);
    const size_t at = bytes.rfind(lzma);
    ASSERT_NE(at, std::string::npos);
    // PPMd of order 6 over a model claiming nearly 4 GB.
    bytes[at + 2] = 0x04;
    bytes[at + 5] = 6;
    putLittleEndian(bytes, at + 6, 0xFFFFFFF0u);
    const size_t headerStart = 32 + size_t(uint8_t(bytes[12])) + (size_t(uint8_t(bytes[13])) << 8) +
                               (size_t(uint8_t(bytes[14])) << 16);
    putLittleEndian(bytes, 28, crcOf(bytes, headerStart, bytes.size() - headerStart));
    putLittleEndian(bytes, 8, crcOf(bytes, 12, 20));
    folder.write("damaged.dat", bytes);

    EXPECT_TRUE(refusedNaming(u"a.bin", "the PPMd coder", "every entry", u"damaged.dat")) << said;
}
