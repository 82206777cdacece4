#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "application_test.h"
#include "byte_arrays.h"
#include "dbytearrayoutputstream.h"
#include "dprintstream.h"
#include "drecordstore.h"
#include "dsystem.h"
#include "highscores.h"
#include "options.h"
#include "read_only_mount.h"
#include "text.h"
#include "unprivileged_files.h"

using dfc::io::DByteArrayOutputStream;
using dfc::io::DByteArrayOutputStreamPtr;
using dfc::io::DPrintStream;
using dfc::lang::DintArray;
using dfc::lang::DintArrayPtr;
using dfc::lang::DStringArray;
using dfc::lang::DStringArrayPtr;
using dfc::lang::DStringPtr;
using dfc::lang::DSystem;
using dfc::microedition::rms::DRecordStore;
using dfc::microedition::rms::DRecordStorePtr;

namespace {

class Scores : public ApplicationTest {
protected:
    // What the game menu does with a table: the stored one, or the defaults, saved at once.
    void loadTable() {
        if (HighScores::load(u"bxm", 1, &names, &scores)) return;
        HighScores::defaults(u"---", &names, &scores);
        HighScores::save(u"bxm", 1, names, scores);
    }

    std::string record(const char16_t* store) {
        DRecordStorePtr s = DRecordStore::openRecordStore(store, true);
        std::string bytes = s->getNumRecords() ? textOf(s->getRecord(1)) : std::string("none");
        s->closeRecordStore();
        return bytes;
    }

    void writeRecord(const char16_t* store, const std::string& bytes) {
        DRecordStorePtr s = DRecordStore::openRecordStore(store, true);
        s->setRecord(1, bytesOf(bytes), 0, int(bytes.size()));
        s->closeRecordStore();
    }

    // Lines printed on DSystem::err from here on.
    DByteArrayOutputStreamPtr captureErrors() {
        DByteArrayOutputStreamPtr printed = new DByteArrayOutputStream();
        DSystem::err = new DPrintStream(printed);
        return printed;
    }

    std::string storeFolder(const char* store) const {
        return dataDir.path() + "/registry/HKEY_CURRENT_USER/Software/Velloran/mossyard/" + store;
    }

    // What a game's start and its first saves do with its stores, twice over, as printed.
    std::string playedTwice() {
        DByteArrayOutputStreamPtr printed = captureErrors();
        for (int run = 0; run < 2; ++run) {
            for (const char16_t* key : {u"bxmsfx_level", u"bxmmusic_level", u"bxmopenlevel"}) Options::load(key, 2);
            loadTable();
            Options::save(u"bxmsfx_level", 3);
            HighScores::save(u"bxm", 1, names, scores);
        }
        return textOf(printed->toByteArray(), printed->size());
    }

    // One line a store, each for its first read, with the reason it cannot be looked into.
    static std::string oneLineAStoreRead(const std::string& root, const std::string& reason) {
        const std::string stores = root + "/registry/HKEY_CURRENT_USER/Software/Velloran/mossyard/";
        std::string lines;
        for (const char* key : {"bxmsfx_level", "bxmmusic_level", "bxmopenlevel"})
            lines += "can't read option " + std::string(key) + " in " + stores + "op_" + key + ": " + reason +
                     "; its default is used\r\n";
        return lines + "can't read high scores bxmhs1 in " + stores + "bxmhs1: " + reason +
               "; the defaults replace them\r\n";
    }

    // A folder that everyone, its owner included, may read but not write: to an unprivileged
    // user, as another user's is.
    static void readOnlyForAll(const std::string& folder) {
        using std::filesystem::perms;
        std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec | perms::group_read |
                                                 perms::group_exec | perms::others_read | perms::others_exec);
    }

    // One line a store saved, for its first save, with the reason its folder cannot be made: a
    // store that is not there is nothing to read.
    static std::string oneLineAStoreSaved(const std::string& root, const std::string& reason) {
        const std::string stores = root + "/registry/HKEY_CURRENT_USER/Software/Velloran/mossyard/";
        return "can't save high scores bxmhs1 in " + stores + "bxmhs1: " + reason + "\r\n" +
               "can't save option bxmsfx_level in " + stores + "op_bxmsfx_level: " + reason + "\r\n";
    }

    std::vector<std::string> table() const {
        std::vector<std::string> rows;
        for (int i = 0; i < names->length; ++i)
            rows.push_back(narrow((*names)[i]) + "=" + std::to_string((*scores)[i]));
        return rows;
    }

    DStringArrayPtr names;
    DintArrayPtr scores;
};

std::string defaultRecord() {
    std::string bytes(1, '\x08');
    for (int i = 0; i < 8; ++i) bytes += std::string("\x00\x04--- \x00\x00\x00\x00", 10);
    bytes.resize(128, '\0');  // 81 bytes written, stored in the stream's 64-byte steps
    return bytes;
}

TEST_F(Scores, TheFirstRunSavesTheDefaultTable) {
    loadTable();
    EXPECT_EQ(std::vector<std::string>(8, "--- =0"), table());
    EXPECT_EQ(defaultRecord(), record(u"bxmhs1"));
    // Read back, not made again.
    names = nullptr;
    loadTable();
    EXPECT_EQ(std::vector<std::string>(8, "--- =0"), table());
}

TEST_F(Scores, ScoresEnterBelowTheirEquals) {
    struct Case {
        int score;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {80, {"a=100", "b=90", "c=80", "new=80", "d=70"}},
        {1000, {"new=1000", "a=100", "b=90", "c=80", "d=70"}},
        {71, {"a=100", "b=90", "c=80", "new=71", "d=70"}},
        {60, {"a=100", "b=90", "c=80", "d=70", "e=60"}},
    };
    for (const Case& c : cases) {
        names = new DStringArray(5, u"a", u"b", u"c", u"d", u"e");
        scores = new DintArray(5, 100, 90, 80, 70, 60);
        HighScores::insert(names, scores, u"new", c.score);
        EXPECT_EQ(c.expected, table()) << c.score;
    }
}

TEST_F(Scores, AScoreEntersWhenItBeatsTheLowestEntry) {
    loadTable();
    EXPECT_FALSE(HighScores::isHighScore(scores, 0));
    EXPECT_TRUE(HighScores::isHighScore(scores, 1));
    EXPECT_FALSE(HighScores::isHighScore(DintArrayPtr(), 5));
    EXPECT_FALSE(HighScores::isHighScore(new DintArray(0), 5));
    EXPECT_TRUE(HighScores::isHighScore(new DintArray(3, 30, 20, 10), 11));
    EXPECT_FALSE(HighScores::isHighScore(new DintArray(3, 30, 20, 10), 10));
}

TEST_F(Scores, NamesAndScoresRoundTrip) {
    loadTable();
    HighScores::insert(names, scores, u"Zo\u00eb \u65e5\u672c", 1234);
    HighScores::insert(names, scores, u"", -5);
    HighScores::save(u"bxm", 1, names, scores);
    std::vector<std::string> saved = table();
    names = nullptr;
    scores = nullptr;
    ASSERT_TRUE(HighScores::load(u"bxm", 1, &names, &scores));
    EXPECT_EQ(saved, table());
    EXPECT_EQ("Zo\u00eb \u65e5\u672c=1234", table()[0]);
}

TEST_F(Scores, TheTableNumberMayComeFirst) {
    loadTable();
    HighScores::insert(names, scores, u"ann", 30);
    HighScores::save(2, u"bxm", names, scores);
    std::vector<std::string> saved = table();
    names = nullptr;
    ASSERT_TRUE(HighScores::load(u"bxm", 2, &names, &scores));
    EXPECT_EQ(saved, table());
    names = nullptr;
    ASSERT_TRUE(HighScores::load(2, u"bxm", &names, &scores));
    EXPECT_EQ(saved, table());
}

TEST_F(Scores, ADamagedTableGivesWayToTheDefaults) {
    const std::pair<const char*, std::string> damaged[] = {
        {"count 0", std::string(64, '\0')},
        {"cut inside a name", std::string("\x02\x00\x05" "ab", 5)},
        {"cut inside a score", std::string("\x01\x00\x01" "a\x00\x00", 6)},
        {"fewer entries than counted", std::string("\x03\x00\x01" "a\x00\x00\x00\x07", 8)},
        {"a broken name", std::string("\x01\x00\x01\x80\x00\x00\x00\x07", 8)},
        {"empty", std::string()},
    };
    for (const auto& [what, bytes] : damaged) {
        writeRecord(u"bxmhs1", bytes);
        loadTable();
        EXPECT_EQ(std::vector<std::string>(8, "--- =0"), table()) << what;
        EXPECT_EQ(defaultRecord(), record(u"bxmhs1")) << what;
    }
    // A store whose only record is not record 1.
    DRecordStore::deleteRecordStore(u"bxmhs1");
    DRecordStorePtr odd = DRecordStore::openRecordStore(u"bxmhs1", true);
    odd->setRecord(2, bytesOf("x"), 0, 1);
    odd->closeRecordStore();
    loadTable();
    EXPECT_EQ(defaultRecord(), record(u"bxmhs1"));
}

TEST_F(Scores, AFailedSaveIsReportedAndKeepsTheOldTable) {
    loadTable();
    DByteArrayOutputStreamPtr printed = captureErrors();
    DStringArrayPtr broken = new DStringArray(2, u"a");  // the second name is missing
    HighScores::save(u"bxm", 1, broken, new DintArray(2, 5, 4));
    EXPECT_EQ("can't save high scores bxmhs1 in " + storeFolder("bxmhs1") + ": the record is malformed\r\n",
              textOf(printed->toByteArray(), printed->size()));
    EXPECT_EQ(defaultRecord(), record(u"bxmhs1"));
}

// Damage is named, with the store's folder and what is wrong, before the defaults or the next
// save replace it; a store read again and again is named once.
TEST_F(Scores, ADamagedRecordIsNamedOnceBeforeItIsReplaced) {
    DByteArrayOutputStreamPtr printed = captureErrors();
    writeRecord(u"op_bxmB", std::string("\x01\x02", 2));
    for (int start = 0; start < 3; ++start) EXPECT_EQ(0, Options::load(u"bxmB", 0));
    writeRecord(u"bxmhs1", std::string("\x02\x00\x05"
                                       "ab",
                                       5));
    loadTable();
    loadTable();
    EXPECT_EQ(std::vector<std::string>(8, "--- =0"), table());
    writeRecord(u"bxmhs2", std::string(64, '\0'));
    HighScores::load(u"bxm", 2, &names, &scores);
    writeRecord(u"bxmhs3", "x");
    std::filesystem::resize_file(storeFolder("bxmhs3") + "/=1", 1 << 30);  // sparse: no disk taken
    HighScores::load(u"bxm", 3, &names, &scores);
    EXPECT_EQ("can't read option bxmB in " + storeFolder("op_bxmB") +
                  ": the record is cut short; its default is used\r\n"
                  "can't read high scores bxmhs1 in " +
                  storeFolder("bxmhs1") +
                  ": the record is cut short; the defaults replace them\r\n"
                  "can't read high scores bxmhs2 in " +
                  storeFolder("bxmhs2") +
                  ": the table has no entries; the defaults replace them\r\n"
                  "can't read high scores bxmhs3 in " +
                  storeFolder("bxmhs3") + ": larger than the limit of 1048576 bytes; the defaults replace them\r\n",
              textOf(printed->toByteArray(), printed->size()));
    Options::save(u"bxmB", 1);
    EXPECT_EQ(1, Options::load(u"bxmB", 0));
}

// The store's folder is a file: a failure that permission bits cannot stand in for under root.
TEST_F(Scores, AFailedSaveNamesTheFolderAndTheReasonOncePerStore) {
    DByteArrayOutputStreamPtr printed = captureErrors();
    std::filesystem::create_directories(storeFolder(""));
    for (const char* store : {"op_bxmsfx_level", "op_bxmopenlevel", "bxmhs1"}) std::ofstream(storeFolder(store));
    for (int attempt = 0; attempt < 40; ++attempt) {
        Options::save(u"bxmsfx_level", attempt);
        Options::save(u"bxmopenlevel", attempt);
    }
    HighScores::defaults(u"---", &names, &scores);
    HighScores::save(u"bxm", 1, names, scores);
    HighScores::save(u"bxm", 1, names, scores);
    EXPECT_EQ("can't save option bxmsfx_level in " + storeFolder("op_bxmsfx_level") + ": Not a directory\r\n" +
                  "can't save option bxmopenlevel in " + storeFolder("op_bxmopenlevel") + ": Not a directory\r\n" +
                  "can't save high scores bxmhs1 in " + storeFolder("bxmhs1") + ": Not a directory\r\n",
              textOf(printed->toByteArray(), printed->size()));
}

// A folder with something in it where a table's record belongs is left as it is; every save fails,
// named once.
TEST_F(Scores, AFolderInATablesPlaceIsKeptAndNamedOnce) {
    DByteArrayOutputStreamPtr printed = captureErrors();
    const std::string record = storeFolder("bxmhs1") + "/=1";
    std::filesystem::create_directories(record);
    std::ofstream(record + "/kept") << "someone's";
    HighScores::defaults(u"---", &names, &scores);
    HighScores::save(u"bxm", 1, names, scores);
    HighScores::save(u"bxm", 1, names, scores);
    EXPECT_EQ(
        "can't save high scores bxmhs1 in " + storeFolder("bxmhs1") + ": its file =1 is a folder that is not empty\r\n",
        textOf(printed->toByteArray(), printed->size()));
    std::ifstream kept(record + "/kept");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "someone's");
}

// A data folder that can hold no store holds nothing to read; each save fails for one cause:
// each store saved is named once, with the system's reason.
TEST_F(Scores, ADataFolderThatIsAFileIsNamedOnceAStoreSaved) {
    const std::string file = dataDir.path() + "/data";
    std::ofstream(file) << "not a folder";
    setenv("MOSSYARD_DATA_DIR", file.c_str(), 1);
    EXPECT_EQ(playedTwice(), oneLineAStoreSaved(file, "Not a directory"));
}

TEST_F(Scores, AnEmptyReadOnlyDataFolderIsNamedOnceAStoreSavedAsReadOnly) {
    ReadOnlyMount readOnly(dataDir.path());
    if (!readOnly.refused().empty()) GTEST_SKIP() << "no read-only mount in this sandbox: " << readOnly.refused();
    EXPECT_EQ(playedTwice(), oneLineAStoreSaved(dataDir.path(), "Read-only file system"));
}

// Another user's data folder, empty: nothing to read, and the saves are refused.
TEST_F(Scores, AnotherUsersDataFolderIsNamedOnceAStoreSavedAsRefused) {
    readOnlyForAll(dataDir.path());
    std::string printed;
    {
        UnprivilegedFiles user;
        printed = playedTwice();
    }
    EXPECT_EQ(printed, oneLineAStoreSaved(dataDir.path(), "Permission denied"));
}

// Stores that may be there but cannot be looked into are named as unread, once each: their
// saves fail for the same cause.
TEST_F(Scores, StoresThatCannotBeLookedIntoAreNamedOnceAsUnread) {
    Options::save(u"bxmsfx_level", 3);
    readOnlyForAll(dataDir.path());
    std::filesystem::permissions(storeFolder(""), std::filesystem::perms::none);
    std::string printed;
    {
        UnprivilegedFiles user;
        printed = playedTwice();
    }
    std::filesystem::permissions(storeFolder(""), std::filesystem::perms::owner_all);
    std::filesystem::permissions(dataDir.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(printed, oneLineAStoreRead(dataDir.path(), "Permission denied"));
}

// One line a cause: a save that fails after the damage was named is named too.
TEST_F(Scores, AStoreThatFailsForTwoCausesIsNamedForEach) {
    writeRecord(u"bxmhs1", std::string("\x02\x00\x05", 3) + "ab");
    DByteArrayOutputStreamPtr printed = captureErrors();
    loadTable();
    std::filesystem::remove_all(storeFolder("bxmhs1"));
    std::ofstream(storeFolder("bxmhs1"));
    HighScores::save(u"bxm", 1, names, scores);
    EXPECT_EQ(textOf(printed->toByteArray(), printed->size()),
              "can't read high scores bxmhs1 in " + storeFolder("bxmhs1") +
                  ": the record is cut short; the defaults replace them\r\n"
                  "can't save high scores bxmhs1 in " +
                  storeFolder("bxmhs1") + ": Not a directory\r\n");
}

TEST_F(Scores, OptionsRoundTripInA64ByteRecord) {
    for (int value : {3, 0, -1, 0x12345678}) {
        Options::save(u"bxmsfx_level", value);
        EXPECT_EQ(value, Options::load(u"bxmsfx_level", 2));
    }
    Options::save(u"bxmopenlevel", 7);
    EXPECT_EQ(std::string("\x00\x00\x00\x07", 4) + std::string(60, '\0'), record(u"op_bxmopenlevel"));
}

TEST_F(Scores, AnUnsavedOrDamagedOptionReadsAsItsDefaultWithoutWriting) {
    EXPECT_EQ(2, Options::load(u"bxmmusic_level", 2));
    EXPECT_EQ("none", record(u"op_bxmmusic_level"));
    writeRecord(u"op_bxmB", std::string("\x01\x02", 2));
    EXPECT_EQ(0, Options::load(u"bxmB", 0));
    EXPECT_EQ(std::string("\x01\x02", 2), record(u"op_bxmB"));
}

// A value outside the option's own range is damage: named once, its default used, the record
// left for the next save to replace.
TEST_F(Scores, AnOptionOutsideItsRangeIsNamedOnceAndReadAsItsDefault) {
    const auto stored = [](const std::string& value) { return value + std::string(60, '\0'); };
    const struct {
        std::string record;
        int read;
        const char* outside;
    } cases[] = {
        {stored(std::string("\x00\x00\x00\x00", 4)), 0, nullptr},
        {stored(std::string("\x00\x00\x00\x03", 4)), 3, nullptr},
        {stored(std::string("\x00\x00\x00\x04", 4)), 2, "4"},
        {stored(std::string("\xff\xff\xff\xff", 4)), 2, "-1"},
        {stored(std::string("\x00\x00\x03\xe8", 4)), 2, "1000"},
        {stored(std::string("\x7f\xff\xff\xff", 4)), 2, "2147483647"},
        {"garbage!", 2, "1734439522"},
    };
    for (const auto& c : cases) {
        DByteArrayOutputStreamPtr printed = captureErrors();
        writeRecord(u"op_bxmsfx_level", c.record);
        for (int start = 0; start < 2; ++start) EXPECT_EQ(c.read, Options::load(u"bxmsfx_level", 2, {0, 3}));
        const std::string line = c.outside
                                     ? "can't read option bxmsfx_level in " + storeFolder("op_bxmsfx_level") +
                                           ": the value " + c.outside + " lies outside 0 to 3; its default is used\r\n"
                                     : "";
        EXPECT_EQ(textOf(printed->toByteArray(), printed->size()), line) << c.read;
        EXPECT_EQ(record(u"op_bxmsfx_level"), c.record);
    }
}

TEST_F(Scores, AnOptionThatCannotBeSavedIsReported) {
    DByteArrayOutputStreamPtr printed = captureErrors();
    Options::save(u"bad\\\\key", 1);  // an empty key name inside: the registry refuses it
    EXPECT_EQ(
        "can't save option bad\\\\key in " + dataDir.path() + "/registry/HKEY_CURRENT_USER: a key name is empty\r\n",
        textOf(printed->toByteArray(), printed->size()));
}

}  // namespace
