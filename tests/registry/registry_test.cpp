/*
 * Tests the registry calls against the folder tree they keep under the data folder: a key is a
 * folder under registry/HKEY_CURRENT_USER, a value is a regular file named "=" plus its name, and
 * a save goes through a work file named ".=" plus the value name, a dot and the writer's process
 * id. Each test gets a fresh data folder from the fixture's ScopedDataDir and then checks both
 * what the calls return and what lies on disk. RegFailureReason is read right after the call it
 * explains, since a later call could replace it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include "ce_registry.h"
#include "platform.h"
#include "data_dir.h"
#include "read_only_mount.h"
#include "unprivileged_files.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own data folder through dir; create and subKeys wrap the calls most tests
// repeat.
class RegistryTest : public ::testing::Test {
protected:
    // Creates or opens path under HKEY_CURRENT_USER; a failure is only recorded by EXPECT_EQ, so
    // the test goes on with a null key.
    HKEY create(const char16_t* path) {
        HKEY key = nullptr;
        EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, 0, nullptr, &key, nullptr));
        return key;
    }

    // Lists subkey names by index until a call stops returning ERROR_SUCCESS, whether the keys ran
    // out or a name did not fit the 64 characters.
    std::vector<std::u16string> subKeys(HKEY key) {
        std::vector<std::u16string> names;
        WCHAR name[64];
        for (DWORD i = 0;; ++i) {
            // Reset each round because the call replaces it with the length of the name it wrote.
            DWORD length = 64;
            if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            names.emplace_back(name, length);
        }
        return names;
    }

    ScopedDataDir dir;
};

TEST_F(RegistryTest, KeyNamesStayInsideTheirParent) {
    // The registry lives one folder down, so anything escaping it would show beside it.
    std::string inner = dir.path() + "/inner";
    // With the data folder one level below dir, a file written outside the registry lands beside
    // inner, where the listing of dir below sees it.
    setenv("MOSSYARD_DATA_DIR", inner.c_str(), 1);
    HKEY app = create(u"Software\\Velloran\\mossyard");
    // Each name could read as a step up, a separator, an escape or a hidden file; each must come
    // back unchanged as a subkey.
    const std::vector<std::u16string> names{u"..", u".", u"a/b", u"/../../../../../../../../../escaped",
                                            u"%41", u"=1", u"h\u00e9llo", u".hidden", u"~"};
    for (const auto& name : names) {
        HKEY store = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(app, name.c_str(), 0, nullptr, 0, 0, nullptr, &store, nullptr))
            << platform::narrow(name);
        BYTE byte = 7;
        // A value puts a file under each key, so a name that left the registry would leave a file
        // outside inner too.
        EXPECT_EQ(ERROR_SUCCESS, RegSetValueExW(store, u"1", 0, REG_BINARY, &byte, 1));
        RegCloseKey(store);
    }
    std::vector<std::u16string> listed = subKeys(app);
    std::vector<std::u16string> expected = names;
    // The test does not rely on the order of enumeration, so both lists are sorted before they are
    // compared.
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, listed);
    RegCloseKey(app);
    std::vector<std::string> beside;
    // Only inner may stand in dir; any other entry is a key or value written outside it.
    for (const auto& e : fs::directory_iterator(dir.path())) beside.push_back(e.path().filename().string());
    EXPECT_EQ(std::vector<std::string>{"inner"}, beside);

    // Dots as whole key names on the way down are names too, not steps up.
    HKEY deep = create(u"Software\\..\\..\\..\\..\\..\\..\\escaped");
    RegCloseKey(deep);
    beside.clear();
    for (const auto& e : fs::directory_iterator(dir.path())) beside.push_back(e.path().filename().string());
    EXPECT_EQ(std::vector<std::string>{"inner"}, beside);
}

TEST_F(RegistryTest, BackslashesMakeNestedKeysAndEmptyNamesAreRefused) {
    HKEY nested = create(u"Software\\Velloran\\app\\a\\b");
    RegCloseKey(nested);
    HKEY a = nullptr;
    // The middle key a was made by the one create call for the deeper path and holds only b.
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Velloran\\app\\a", 0, 0, &a));
    EXPECT_EQ(std::vector<std::u16string>{u"b"}, subKeys(a));
    RegCloseKey(a);

    HKEY key = nullptr;
    // A doubled backslash gives an empty name in the middle and a leading one an empty first name;
    // both are refused as bad paths, while a well-formed path to a missing key is only not found.
    EXPECT_EQ(ERROR_BAD_PATHNAME,
              RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\\\x", 0, nullptr, 0, 0, nullptr, &key, nullptr));
    EXPECT_EQ(ERROR_BAD_PATHNAME, RegOpenKeyExW(HKEY_CURRENT_USER, u"\\Software", 0, 0, &key));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\nothing", 0, 0, &key));
}

TEST_F(RegistryTest, CreateReportsWhetherTheKeyIsNew) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExW(HKEY_CURRENT_USER, u"S\\k", 0, nullptr, 0, 0, nullptr, &key, &disposition));
    // The first create makes the key; the same call again only opens it.
    EXPECT_EQ(REG_CREATED_NEW_KEY, disposition);
    RegCloseKey(key);
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExW(HKEY_CURRENT_USER, u"S\\k", 0, nullptr, 0, 0, nullptr, &key, &disposition));
    EXPECT_EQ(REG_OPENED_EXISTING_KEY, disposition);
    RegCloseKey(key);
}

TEST_F(RegistryTest, ValuesKeepTypeAndDataAndFollowTheBufferRules) {
    HKEY key = create(u"S\\values");
    // The zero in the middle checks that binary data is not cut short at a zero byte.
    const BYTE data[] = {1, 2, 3, 0, 5};
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, u"v", 0, REG_BINARY, data, 5));
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, u"empty", 0, REG_BINARY, nullptr, 0));

    DWORD type = 0, size = 0;
    // With no buffer, the call gives only the type and the size needed.
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, u"v", nullptr, &type, nullptr, &size));
    EXPECT_EQ(REG_BINARY, type);
    EXPECT_EQ(5u, size);

    BYTE small[3] = {};
    size = 3;
    // Three bytes are too few for five: the call fails with ERROR_MORE_DATA and sets size to the 5
    // needed.
    EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueExW(key, u"v", nullptr, nullptr, small, &size));
    EXPECT_EQ(5u, size);

    BYTE out[8] = {};
    size = 8;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, u"v", nullptr, nullptr, out, &size));
    EXPECT_EQ(5u, size);
    EXPECT_EQ(0, std::memcmp(out, data, 5));

    size = 8;
    // A value saved with no data reads back as zero bytes.
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, u"empty", nullptr, nullptr, out, &size));
    EXPECT_EQ(0u, size);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExW(key, u"missing", nullptr, nullptr, nullptr, &size));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteValueW(key, u"missing"));
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteValueW(key, u"v"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExW(key, u"v", nullptr, nullptr, nullptr, &size));
    RegCloseKey(key);
}

TEST_F(RegistryTest, InfoAndEnumerationSeeKeysAndValuesApart) {
    HKEY key = create(u"S\\mixed");
    BYTE byte = 1;
    RegSetValueExW(key, u"same", 0, REG_BINARY, &byte, 1);
    RegSetValueExW(key, u"other", 0, REG_BINARY, &byte, 1);
    HKEY sub = nullptr;
    // A subkey with the same name as a value must be counted apart from it.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(key, u"same", 0, nullptr, 0, 0, nullptr, &sub, nullptr));
    RegCloseKey(sub);
    // Left behind by an interrupted write: not a value.
    std::ofstream(fs::path(dir.path()) / "registry/HKEY_CURRENT_USER/S/mixed/.=same.999") << "torn";

    DWORD keys = 0, values = 0;
    // One subkey and two values: the subkey named same and the torn work file are not counted as
    // values.
    ASSERT_EQ(ERROR_SUCCESS, RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &keys, nullptr, nullptr, &values, nullptr,
                                              nullptr, nullptr, nullptr));
    EXPECT_EQ(1u, keys);
    EXPECT_EQ(2u, values);

    WCHAR name[64];
    DWORD length = 64;
    // same was set first yet comes at index 1, so enumeration does not follow the order values
    // were set in.
    EXPECT_EQ(ERROR_SUCCESS, RegEnumValueW(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(std::u16string(u"same"), std::u16string(name, length));
    // Four characters leave no room for "same" and its ending zero, so the call reports
    // ERROR_MORE_DATA.
    length = 4;
    EXPECT_EQ(ERROR_MORE_DATA, RegEnumValueW(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr));
    length = 64;
    // Index 2 is past the two values.
    EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumValueW(key, 2, name, &length, nullptr, nullptr, nullptr, nullptr));
    RegCloseKey(key);
}

TEST_F(RegistryTest, DeletingAKeyTakesEverythingBelowIt) {
    HKEY key = create(u"S\\gone\\deeper");
    BYTE byte = 1;
    RegSetValueExW(key, u"1", 0, REG_BINARY, &byte, 1);
    RegCloseKey(key);
    // Deleting S\gone also removes deeper and its value.
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyW(HKEY_CURRENT_USER, u"S\\gone"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(HKEY_CURRENT_USER, u"S\\gone", 0, 0, &key));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteKeyW(HKEY_CURRENT_USER, u"S\\gone"));
    // S itself stays, emptied of gone.
    EXPECT_TRUE(fs::is_empty(fs::path(dir.path()) / "registry/HKEY_CURRENT_USER/S"));
}

// A call that fails tells why in the system's words, whichever step met the failure.
TEST_F(RegistryTest, AFailureTellsTheSystemsReason) {
    const fs::path root = fs::path(dir.path()) / "registry/HKEY_CURRENT_USER";
    fs::create_directories(root);
    // A file named F stands where a key folder would, so each case below meets a file on its path.
    std::ofstream(root / "F") << "a file where a key would be";
    HKEY key = nullptr;
    const struct {
        const char* what;
        std::function<LONG()> call;
        LONG code;
        std::string reason;
    } cases[] = {
        {"open a missing key", [&] { return RegOpenKeyExW(HKEY_CURRENT_USER, u"S\\none", 0, 0, &key); },
         ERROR_FILE_NOT_FOUND, "No such file or directory"},
        {"open below a file", [&] { return RegOpenKeyExW(HKEY_CURRENT_USER, u"F\\k", 0, 0, &key); },
         ERROR_FILE_NOT_FOUND, "Not a directory"},
        {"open a file", [&] { return RegOpenKeyExW(HKEY_CURRENT_USER, u"F", 0, 0, &key); }, ERROR_FILE_NOT_FOUND,
         "Not a directory"},
        {"create a file",
         [&] { return RegCreateKeyExW(HKEY_CURRENT_USER, u"F", 0, nullptr, 0, 0, nullptr, &key, nullptr); },
         ERROR_ACCESS_DENIED, "Not a directory"},
        {"delete a file", [] { return RegDeleteKeyW(HKEY_CURRENT_USER, u"F"); }, ERROR_FILE_NOT_FOUND,
         "Not a directory"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), c.code) << c.what;
        // The reason is read straight after its call, so each case checks the reason of its own
        // failure.
        EXPECT_EQ(platform::narrow(RegFailureReason()), c.reason) << c.what;
    }
}

// The folder of the keys cannot be made on a read-only disk: that is the reason, not the key
// that is missing after it.
TEST_F(RegistryTest, AKeyInAnEmptyReadOnlyDataFolderFailsAsReadOnly) {
    ReadOnlyMount readOnly(dir.path());
    // Without a read-only mount the test cannot run, and it is skipped with the reason given.
    if (!readOnly.refused().empty()) GTEST_SKIP() << "no read-only mount in this sandbox: " << readOnly.refused();
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_ACCESS_DENIED,
              RegCreateKeyExW(HKEY_CURRENT_USER, u"S\\k", 0, nullptr, 0, 0, nullptr, &key, nullptr));
    EXPECT_EQ(platform::narrow(RegFailureReason()), "Read-only file system");
}

// A rename that fails tells its own reason, not that of the look at the value's place after
// it. Here the key's folder takes no new name once the work file stands (left writable in it).
TEST_F(RegistryTest, AFailedRenameTellsItsOwnReason) {
    HKEY key = create(u"S\\k");
    const fs::path folder = fs::path(dir.path()) / "registry/HKEY_CURRENT_USER/S/k";
    // The work file bears the name this process's save of value 1 will use, so the save meets it
    // already in place.
    const fs::path work = folder / (".=1." + std::to_string(getpid()));
    std::ofstream(work) << "";
    fs::permissions(work, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::add);
    // The data folder and the key folder are left passable but the key folder cannot be written,
    // so the work file can be filled but not renamed.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(folder,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
    const BYTE byte = 1;
    LONG result;
    std::string reason;
    {
        // The save and the reading of its reason both happen within this scope.
        UnprivilegedFiles user;
        result = RegSetValueExW(key, u"1", 0, REG_BINARY, &byte, 1);
        reason = platform::narrow(RegFailureReason());
    }
    // The owner's full rights on the key folder come back before the key is closed.
    fs::permissions(folder, fs::perms::owner_all);
    RegCloseKey(key);
    EXPECT_EQ(ERROR_ACCESS_DENIED, result);
    EXPECT_EQ("Permission denied", reason);
    // The failed rename put no value file in place.
    EXPECT_FALSE(fs::exists(folder / "=1"));
}

// The id of a process that has ended.
pid_t endedProcess() {
    pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(RegistryTest, WorkFilesOfEndedWritersGoWhenTheirKeyIsOpened) {
    HKEY key = create(u"S\\scores");
    BYTE byte = 7;
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, u"1", 0, REG_BINARY, &byte, 1));
    RegCloseKey(key);
    // What a program killed in the middle of a save or a deletion leaves behind.
    const fs::path folder = fs::path(dir.path()) / "registry/HKEY_CURRENT_USER/S/scores";
    // ended names a process already reaped; running is this process's parent, which runs while the
    // test does.
    const std::string ended = std::to_string(endedProcess()), running = std::to_string(getppid());
    std::ofstream(folder / (".=1." + ended)) << "torn";
    fs::create_directories(folder / (".deleted.old." + ended) / "=1");
    // A work file of a live writer must survive every cleanup.
    std::ofstream(folder / (".=1." + running)) << "being written";

    // Both opening and creating the key must clear the leftovers of ended writers.
    for (bool byCreate : {false, true}) {
        key = nullptr;
        if (byCreate)
            key = create(u"S\\scores");
        else
            ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, u"S\\scores", 0, 0, &key));
        EXPECT_FALSE(fs::exists(folder / (".=1." + ended)));
        EXPECT_FALSE(fs::exists(folder / (".deleted.old." + ended)));
        EXPECT_TRUE(fs::exists(folder / (".=1." + running))) << "its writer still runs";
        BYTE out = 0;
        DWORD size = 1;
        // The saved value itself is untouched by the cleanup.
        EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, u"1", nullptr, nullptr, &out, &size));
        EXPECT_EQ(7, out);
        RegCloseKey(key);
        // The torn file is put back so the create round has one to remove.
        std::ofstream(folder / (".=1." + ended)) << "torn";
    }
}

// A value is read from a regular file only. Saved, it takes the place of anything but a folder
// with something in it, which stays as it is: the save fails, naming it.
TEST_F(RegistryTest, OnlyRegularFilesAreValues) {
    const fs::path folder = fs::path(dir.path()) / "registry/HKEY_CURRENT_USER/S/store";
    struct Case {
        const char* name;
        void (*make)(const fs::path& place);
        const char* failure;  // of the save; none when it takes the place
    } cases[] = {
        {"empty folder", [](const fs::path& place) { fs::create_directories(place); }, nullptr},
        {"folder with a file",
         [](const fs::path& place) {
             fs::create_directories(place);
             std::ofstream(place / "kept") << "someone's";
         },
         "its file =1 is a folder that is not empty"},
        {"pipe", [](const fs::path& place) { mkfifo(place.c_str(), 0644); }, nullptr},
    };
    for (const Case& c : cases) {
        HKEY key = create(u"S\\store");
        // Each case puts something other than a regular file where value 1 would be.
        c.make(folder / "=1");
        // values starts at 9 so a call that left it unchanged would fail the check for 0.
        DWORD values = 9, size = 0;
        EXPECT_EQ(ERROR_SUCCESS, RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                                                  nullptr, nullptr, nullptr, nullptr));
        EXPECT_EQ(0u, values) << c.name;
        EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExW(key, u"1", nullptr, nullptr, nullptr, &size)) << c.name;

        const BYTE data[] = {4, 5};
        const LONG saved = RegSetValueExW(key, u"1", 0, REG_BINARY, data, 2);
        BYTE out[2] = {};
        size = 2;
        if (c.failure) {
            // A folder with something in it is kept, so the save fails and names it.
            EXPECT_EQ(ERROR_WRITE_FAULT, saved) << c.name;
            EXPECT_EQ(c.failure, platform::narrow(RegFailureReason())) << c.name;
            EXPECT_TRUE(fs::exists(folder / "=1" / "kept")) << c.name;
            // The failed save leaves only the kept folder in the key, with no work file beside it.
            EXPECT_EQ(std::vector<fs::path>{folder / "=1"},
                      std::vector<fs::path>(fs::directory_iterator(folder), fs::directory_iterator()))
                << "no work file is left, " << c.name;
        } else {
            // An empty folder or a pipe is replaced by the saved value, which then reads back.
            EXPECT_EQ(ERROR_SUCCESS, saved) << c.name;
            EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, u"1", nullptr, nullptr, out, &size)) << c.name;
            EXPECT_EQ(0, std::memcmp(out, data, 2)) << c.name;
        }
        RegCloseKey(key);
        // The key is deleted after each case so the next one starts with an empty place.
        ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyW(HKEY_CURRENT_USER, u"S\\store"));
    }
}

}  // namespace
