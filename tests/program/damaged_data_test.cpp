// The program run headless, as a user starts it, on damaged copies of its game data: a game
// whose data is missing or broken is dropped with a diagnostic naming what could not be read
// and the shell comes back; a start that fails says what it could not read and exits with a
// failure status, its sanitizers quiet.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>
#include "game_cases.h"
#include "hang_guard.h"
#include "image_makers.h"
#include "pixelbudget.h"
#include "temp_folder.h"
#include "text.h"

namespace fs = std::filesystem;

namespace {

const std::string built = std::string(MOSSYARD_BINARY_DIR) + "/bin/";

// A key held for 100 ms.
std::string held(int at, const char* key) {
    return std::to_string(at) + " keydown " + key + "\n" + std::to_string(at + 100) + " keyup " + key + "\n";
}

// Into the brick game, out of it through its menu's exit, and out of the program through the
// shell's exit item. Should the game fail to start, the keys meant for its menu reach the shell
// instead and end on its exit item: either way the program ends by itself.
// Small shell: right selects the brick game; in the game's menu up wraps to its exit and right
// does nothing, while on the shell the three rights undo the up; right and left come back to exit.
const std::string smartphoneKeys = held(3000, "right") + held(3400, "select") + held(10000, "up") +
                                   held(10400, "right") + held(10800, "right") + held(11200, "right") +
                                   held(11600, "select") + held(15000, "right") + held(15400, "left") +
                                   held(15800, "select");
// Large shell: down selects the brick game, up from nothing selects exit; in the game's menu up
// wraps to its exit.
const std::string pocketPcKeys = held(4000, "down") + held(4400, "select") + held(10000, "up") + held(10400, "select") +
                                 held(14000, "up") + held(14400, "select");

struct Outcome {
    int exitCode = -1;
    // Ended by the hang guard, still running after hangLimit.
    bool hung = false;
    std::string output;
};

// The run ended by itself with one of the statuses; one that hung is told so, not by the status
// the guard ended it with.
::testing::AssertionResult endedWith(const Outcome& o, std::initializer_list<int> statuses) {
    if (o.hung) return ::testing::AssertionFailure() << hungMessage("the program is still running");
    if (std::find(statuses.begin(), statuses.end(), o.exitCode) != statuses.end()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the program ended with status " << o.exitCode;
}

bool sanitizersQuiet(const std::string& output) {
    return output.find("runtime error") == std::string::npos && output.find("Sanitizer") == std::string::npos &&
           output.find("terminate called") == std::string::npos;
}

std::string shell(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    pclose(pipe);
    return output;
}

// One headless run of the program in a folder of its own, beside its own copy of the data.
struct ProgramRun {
    std::string label;
    std::string folder;
    FILE* pipe = nullptr;
    Outcome outcome;
    std::string arguments;  // its own, after those of the whole batch
};

class DamagedData : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder.file("program"));
        fs::copy_file(built + "mossyard", folder.file("program/mossyard"));
    }

    // A folder with the program, its character list and a copy of game.dat.
    std::string prepare(const std::string& label, const std::string& arguments = "") {
        const std::string dir = folder.file("run-" + std::to_string(++made));
        fs::create_directories(dir + "/data");
        std::error_code linked;
        fs::create_hard_link(folder.file("program/mossyard"), dir + "/mossyard", linked);
        if (linked) fs::copy_file(folder.file("program/mossyard"), dir + "/mossyard");
        fs::copy_file(built + "charset.dat", dir + "/charset.dat");
        fs::copy_file(built + "game.dat", dir + "/game.dat");
        runs.push_back(ProgramRun{label, dir, nullptr, {}, arguments});
        return dir;
    }

    static void removeEntry(const std::string& dir, const std::string& entry) {
        ASSERT_EQ(0, std::system(("7zz d -bso0 -bsp0 '" + dir + "/game.dat' '" + entry + "' > /dev/null").c_str()))
            << entry;
    }

    // The entry of the folder's game.dat given other bytes, stored as they are or packed.
    static void replaceEntry(const std::string& dir, const std::string& entry, const std::string& bytes,
                             const std::string& coder = "Copy") {
        removeEntry(dir, entry);
        const std::string stage = dir + "/stage/";
        fs::create_directories(fs::path(stage + entry).parent_path());
        FILE* out = std::fopen((stage + entry).c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
        const std::string add = "cd '" + stage + "' && 7zz a -bso0 -bsp0 -m0=" + coder + " ../game.dat '" + entry + "'";
        ASSERT_EQ(0, std::system((add + " > /dev/null").c_str())) << entry;
    }

    // An entry of the built game.dat.
    static std::string builtEntry(const std::string& entry) {
        return shell("7zz e -so '" + built + "game.dat' " + entry + " 2>/dev/null");
    }

    // Runs every prepared folder, a few at a time; each must end by itself. A run still going after
    // hangLimit is ended by timeout, whose status says that it was.
    void runAll(const std::string& arguments) {
        constexpr size_t together = 4;
        constexpr int timedOut = 124;
        for (size_t first = 0; first < runs.size(); first += together) {
            const size_t end = std::min(runs.size(), first + together);
            for (size_t i = first; i < end; ++i) {
                ProgramRun& run = runs[i];
                const std::string command =
                    "cd '" + run.folder + "' && MOSSYARD_DATA_DIR='" + run.folder + "/data' timeout " +
                    std::to_string(std::chrono::seconds(hangLimit).count()) + " ./mossyard --backend headless " +
                    arguments + " " + run.arguments + " 2>&1";
                run.pipe = popen(command.c_str(), "r");
            }
            for (size_t i = first; i < end; ++i) {
                ProgramRun& run = runs[i];
                char buffer[4096];
                while (size_t n = fread(buffer, 1, sizeof buffer, run.pipe)) run.outcome.output.append(buffer, n);
                const int status = pclose(run.pipe);
                run.outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                run.outcome.hung = run.outcome.exitCode == timedOut;
            }
        }
    }

    // The brick game's entries for that screen: the plain ones, or the Pocket PC ones.
    static std::vector<std::string> brickEntries(bool pocketPc) {
        std::istringstream listing(shell("7zz l -slt '" + built + "game.dat'"));
        std::vector<std::string> entries;
        const std::string prefix = pocketPc ? "Path = ppc/bxm/" : "Path = bxm/";
        for (std::string line; std::getline(listing, line);)
            if (line.rfind(prefix, 0) == 0) entries.push_back(line.substr(7));
        return entries;
    }

    // Each entry removed in turn: the program never aborts and ends through the exit items; when
    // the game cannot go on, the diagnostic names the entry. The entries listed must fail so.
    void removeEachInTurn(bool pocketPc, const std::vector<std::string>& mustFail) {
        const std::vector<std::string> entries = brickEntries(pocketPc);
        ASSERT_FALSE(entries.empty());
        for (const std::string& entry : entries) removeEntry(prepare(entry), entry);
        folder.write("keys.txt", pocketPc ? pocketPcKeys : smartphoneKeys);
        runAll(std::string("--profile ") + (pocketPc ? "pocketpc" : "smartphone") + " --script '" +
               folder.file("keys.txt") + "'");
        for (const ProgramRun& run : runs) {
            const Outcome& o = run.outcome;
            EXPECT_TRUE(endedWith(o, {0})) << run.label << ":\n" << o.output;
            EXPECT_TRUE(sanitizersQuiet(o.output)) << run.label << ":\n" << o.output;
            const bool failed = o.output.find("GameLib: the game failed") != std::string::npos;
            if (failed) {
                EXPECT_NE(o.output.find(run.label), std::string::npos) << run.label << ":\n" << o.output;
            }
            if (std::find(mustFail.begin(), mustFail.end(), run.label) != mustFail.end()) {
                EXPECT_TRUE(failed) << run.label << ":\n" << o.output;
            }
        }
    }

    TempFolder folder;
    std::vector<ProgramRun> runs;
    int made = 0;
};

}  // namespace

TEST_F(DamagedData, EachBrickGameEntryRemovedOnTheSmartphone) {
    removeEachInTurn(false, {"bxm/help.txt", "bxm/all.png", "bxm/all.txt", "bxm/anim.txt", "bxm/splash.jpg"});
}

TEST_F(DamagedData, EachBrickGameEntryRemovedOnThePocketPc) {
    removeEachInTurn(true, {"ppc/bxm/help.txt", "ppc/bxm/all.png", "ppc/bxm/all.txt", "ppc/bxm/splash.jpg"});
}

TEST_F(DamagedData, ADamagedPictureOfTheBrickGameNamesItself) {
    // Pictures are stored as they are: a byte of the splash picture is found and flipped.
    const std::string dir = prepare("bxm/splash.jpg");
    const std::string picture = shell("7zz e -so '" + built + "game.dat' bxm/splash.jpg 2>/dev/null");
    ASSERT_GT(picture.size(), 1000u);
    std::string archive = shell("cat '" + dir + "/game.dat'");
    const size_t at = archive.find(picture);
    ASSERT_NE(at, std::string::npos);
    archive[at + picture.size() / 2] = char(archive[at + picture.size() / 2] ^ 0x5A);
    FILE* out = std::fopen((dir + "/game.dat").c_str(), "wb");
    std::fwrite(archive.data(), 1, archive.size(), out);
    std::fclose(out);
    folder.write("keys.txt", smartphoneKeys);
    runAll("--script '" + folder.file("keys.txt") + "'");
    const Outcome& o = runs[0].outcome;
    EXPECT_TRUE(endedWith(o, {0})) << o.output;
    EXPECT_TRUE(sanitizersQuiet(o.output)) << o.output;
    EXPECT_NE(o.output.find("GameLib: the game failed"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("bxm/splash.jpg"), std::string::npos) << o.output;
}

TEST_F(DamagedData, AStartThatFailsSaysWhatItCouldNotReadAndExitsWithAFailure) {
    // The archive unpacked and packed again, one folder an entry, by the 7z tool's arguments.
    const auto repacked = [](const std::string& how) {
        return "mkdir e && 7zz x -bso0 -bsp0 -oe game.dat && rm game.dat && (cd e && 7zz a -bso0 -bsp0 " + how +
               " ../game.dat *)";
    };
    const std::string archiveFault = "GameLib: cannot open the data archive ";
    const std::string startFault = "GameLib: the program cannot start: ";
    const std::string repack = "; repack it as docs/data.md says (LZMA, one folder an entry, no filters)";
    struct Case {
        const char* what;
        std::string damage;  // a shell command run in the program's folder
        std::string named;
        std::string starts;  // how the line begins: the cause first
    } cases[] = {
        {"no data archive", "rm game.dat", "game.dat: it is missing, or is no regular file", archiveFault},
        {"a data archive that is none", "echo not an archive > game.dat", "game.dat: it is no 7z archive",
         archiveFault},
        // A byte of the header, which lies at the end of the file, changed.
        {"a data archive whose header is damaged",
         "python3 -c \"f = open('game.dat', 'r+b'); f.seek(-10, 2); b = f.read(1)[0]; f.seek(-10, 2); "
         "f.write(bytes([b ^ 0x5A]))\"",
         "game.dat: its header is damaged: it does not match its checksum", archiveFault},
        // The keys stored as they are, then a byte of them changed: the archive's reason is told.
        {"a damaged key map",
         "mkdir s && 7zz e -bso0 -bsp0 -os game.dat keys.txt && 7zz d -bso0 -bsp0 game.dat keys.txt && "
         "(cd s && 7zz a -bso0 -bsp0 -m0=Copy ../game.dat keys.txt) && "
         "python3 -c \"d = open('game.dat', 'rb').read(); k = open('s/keys.txt', 'rb').read(); "
         "at = d.find(k) + len(k) // 2; f = open('game.dat', 'r+b'); f.seek(at); f.write(bytes([d[at] ^ 0x5A]))\"",
         "game.dat: the entry keys.txt is damaged", startFault},
        {"no logo", "7zz d -bso0 -bsp0 game.dat logo.png", "logo.png", startFault},
        {"no menu font", "7zz d -bso0 -bsp0 game.dat fonts/menu/font_0", "fonts/menu/font_0", startFault},
        // Repacked with a coder of the tool's own, non-solid: the coder packs every entry.
        {"repacked with LZMA2", repacked("-t7z -m0=LZMA2 -ms=off"),
         "game.dat: the LZMA2 coder packs every entry: this program unpacks Copy and LZMA only" + repack, archiveFault},
        {"repacked with Deflate", repacked("-t7z -m0=Deflate -ms=off"),
         "game.dat: the Deflate coder packs every entry: this program unpacks Copy and LZMA only" + repack,
         archiveFault},
        {"repacked with PPMd", repacked("-t7z -m0=PPMd -ms=off"),
         "game.dat: the PPMd coder packs every entry: this program unpacks Copy and LZMA only" + repack, archiveFault},
        {"a zip renamed", repacked("-tzip"), "game.dat: it is a zip archive, not a 7z archive" + repack, archiveFault},
    };
    for (const Case& c : cases) {
        const std::string dir = prepare(c.what);
        ASSERT_EQ(0, std::system(("cd '" + dir + "' && " + c.damage + " > /dev/null").c_str())) << c.what;
    }
    runAll("--frames 50");
    for (size_t i = 0; i < runs.size(); ++i) {
        const Outcome& o = runs[i].outcome;
        EXPECT_TRUE(endedWith(o, {1})) << cases[i].what << ":\n" << o.output;
        EXPECT_NE(o.output.find(cases[i].named), std::string::npos) << cases[i].what << ":\n" << o.output;
        EXPECT_TRUE(o.output.starts_with(cases[i].starts)) << cases[i].what << ":\n" << o.output;
        EXPECT_EQ(std::count(o.output.begin(), o.output.end(), '\n'), 1) << cases[i].what << ":\n" << o.output;
        // The application is released before the program's statics go.
        EXPECT_TRUE(sanitizersQuiet(o.output)) << cases[i].what << ":\n" << o.output;
    }
    // The archive is named by the path the user finds it at, not the device's.
    EXPECT_NE(runs[0].outcome.output.find(archiveFault + runs[0].folder + "/game.dat:"), std::string::npos)
        << runs[0].outcome.output;
    EXPECT_NE(runs[4].outcome.output.find("cannot open the picture /logo.png: the data archive " + runs[4].folder +
                                          "/game.dat has no readable entry logo.png and there is no such file"),
              std::string::npos)
        << runs[4].outcome.output;
}

namespace {

// Keys that choose the game of that registry number from the shell (as the shell lists it on
// that screen), from the time at on; at is then the time of the choice.
std::string choosingKeys(bool pocketPc, int game, int& at) {
    const int smallOrder[] = {0, 7, 6, 3, 4, 5, 2, 1};
    const int steps = pocketPc ? game : smallOrder[game];
    std::string keys;
    for (int i = 0; i <= steps; ++i, at += 400) keys += held(at, pocketPc ? "down" : "right");
    return keys + held(at, "select");
}

// The choice and a close once the game has loaded.
std::string openingKeys(bool pocketPc, int game) {
    int at = 3000;
    const std::string keys = choosingKeys(pocketPc, game, at);
    return keys + std::to_string(at + 9000) + " close\n";
}

}  // namespace

// A text that lost data, or a large-screen atlas text missing, is named with its entry: the game
// plays on with what it read, or, with no text for its picture, goes back to the shell.
TEST_F(DamagedData, ATextThatLostDataOrALargeAtlasTextMissingIsNamed) {
    struct Case {
        const char* entry;
        int keep;  // bytes kept; -1: the entry removed
        bool pocketPc;
        int game;
        const char* named;
    } const cases[] = {
        {"dtv/all.txt", 3600, false, 2, "ImageAtlas: dtv/all.txt is cut short: it ends inside the line"},
        {"ppc/dtv/all.txt", 7005, true, 2, "ImageAtlas: ppc/dtv/all.txt is cut short: it ends inside the line"},
        // Without its last line end, as an editor may save it: what it lacks is named.
        {"bxm/anim.txt", 1000, false, 0, "StringManager: bxm/anim.txt has no key"},
        {"ppc/tnx/all.txt", -1, true, 3, "no readable entry ppc/tnx/all.txt (tnx/all.txt is laid out for the small"},
    };
    for (const Case& c : cases) {
        const std::string script = "keys-" + std::to_string(made + 1) + ".txt";
        folder.write(script, openingKeys(c.pocketPc, c.game));
        const std::string dir = prepare(c.entry, std::string("--profile ") + (c.pocketPc ? "pocketpc" : "smartphone") +
                                                     " --script '" + folder.file(script) + "'");
        if (c.keep < 0) {
            removeEntry(dir, c.entry);
            continue;
        }
        const std::string bytes = builtEntry(c.entry);
        ASSERT_GT(int(bytes.size()), c.keep) << c.entry;
        replaceEntry(dir, c.entry, bytes.substr(0, size_t(c.keep)));
    }
    runAll("");
    for (size_t i = 0; i < runs.size(); ++i) {
        const Outcome& o = runs[i].outcome;
        EXPECT_TRUE(endedWith(o, {0})) << cases[i].entry << ":\n" << o.output;
        EXPECT_TRUE(sanitizersQuiet(o.output)) << cases[i].entry << ":\n" << o.output;
        EXPECT_NE(o.output.find(cases[i].named), std::string::npos) << cases[i].entry << ":\n" << o.output;
        const bool failed = o.output.find("GameLib: the game failed") != std::string::npos;
        EXPECT_EQ(failed, cases[i].keep < 0) << cases[i].entry << ":\n" << o.output;
    }
}

// Damage only the loaders can see: each is named in exactly one line, with its entry, and the
// program goes on as for any damaged entry (a game goes back to the shell, a start fails).
TEST_F(DamagedData, DamagedFontsAtlasesAndTextsAreNamedInOneLine) {
    std::string metrics = builtEntry("fonts/menu/font_0");
    ASSERT_GT(metrics.size(), 3u);
    ++metrics.back();  // the last glyph a pixel wider than its strip holds
    std::string resources = builtEntry("fdp/res.txt").substr(0, 1222);
    resources[1219] = '\0';  // in its land line, cut short after it
    // A key of its first lines lost to a NUL.
    std::string animations = builtEntry("bxm/anim.txt");
    animations[animations.find('=', animations.find("monst0"))] = '\0';
    std::string picture = builtEntry("bxm/all.png");
    ASSERT_GT(picture.size(), 1000u);
    picture[picture.size() / 2] ^= 0x5A;  // in its pixel data
    struct Case {
        const char* entry;
        std::string bytes;
        bool pocketPc;
        int game;
        int exitCode;
        const char* named;
    } const cases[] = {
        {"fonts/menu/font_0", metrics, false, 0, 1,
         "GameLib: the program cannot start: the font metrics fonts/menu/font_0 are damaged: its glyphs add up to "},
        {"ppc/bxm/all.png", builtEntry("bxm/all.png"), true, 0, 0,
         "GameLib: the game failed: the image atlas ppc/bxm/all.txt is damaged: 58 of its 151 rectangles lie outside "
         "its picture ppc/bxm/all.png"},
        {"bxm/all.txt", builtEntry("bxm/help.txt"), false, 0, 0,
         "GameLib: the game failed: the image atlas bxm/all.txt is damaged: line 1, \"^@"},
        {"fdp/res.txt", resources, false, 7, 0,
         "StringManager: fdp/res.txt is no text: its line 36, \"land=land00.png^@la\", holds control bytes"},
        // Read at each start of the game, its lost keys looked up: named once all the same.
        {"bxm/anim.txt", animations, false, 0, 0,
         "StringManager: bxm/anim.txt is no text: its line 4, \"monst0^@gulper1.png;gulper2.png;gulper3.png;"},
        {"bxm/splash.jpg", builtEntry("bxm/splash.jpg").substr(0, 200), false, 0, 0,
         "GameLib: the game failed: the picture bxm/splash.jpg is damaged: it is no PNG or JPEG picture that decodes"},
        {"bxm/all.png", picture, false, 0, 0,
         "GameLib: the game failed: the picture bxm/all.png is damaged: it is no PNG or JPEG picture that decodes"},
        // Its poses' pictures lost with it: they are not named pose by pose.
        {"gdr/all.txt", builtEntry("gdr/all.txt").substr(0, 400), false, 5, 0,
         "ImageAtlas: gdr/all.txt is cut short: it ends inside the line \"bri\"; the pictures from there on are "
         "missing"},
        {"logo.png", builtEntry("logo.png").substr(0, 100), false, 0, 1,
         "GameLib: the program cannot start: the picture logo.png is damaged: it is no PNG or JPEG picture that "
         "decodes"},
    };
    for (const Case& c : cases) {
        const std::string script = "keys-" + std::to_string(made + 1) + ".txt";
        folder.write(script, openingKeys(c.pocketPc, c.game));
        const std::string dir = prepare(c.entry, std::string("--profile ") + (c.pocketPc ? "pocketpc" : "smartphone") +
                                                     " --script '" + folder.file(script) + "'");
        replaceEntry(dir, c.entry, c.bytes);
    }
    runAll("");
    for (size_t i = 0; i < runs.size(); ++i) {
        const Outcome& o = runs[i].outcome;
        EXPECT_TRUE(endedWith(o, {cases[i].exitCode})) << cases[i].entry << ":\n" << o.output;
        EXPECT_EQ(o.output.rfind(cases[i].named, 0), 0u) << cases[i].entry << ":\n" << o.output;
        EXPECT_EQ(std::count(o.output.begin(), o.output.end(), '\n'), 1) << cases[i].entry << ":\n" << o.output;
        EXPECT_EQ(o.output.back(), '\n') << cases[i].entry << ":\n" << o.output;
    }
}

// A text of one line as long as an entry may be, packed small: named in one short line, the
// line quoted only in part; nothing of the game asks for the pictures a cut atlas lost one by one.
TEST_F(DamagedData, AHugeLineIsQuotedInPartAndNamedOnce) {
    struct Case {
        const char* entry;
        std::string bytes;
        int game;  // -1: none opened
        std::string named;
    } const cases[] = {
        {"keys.txt", std::string(size_t(64) << 20, '\0'), -1,
         "StringManager: keys.txt is no text: its line 1, \"" + repeated("^@", 60) + "...\", holds control bytes\n"},
        {"bxm/all.txt", std::string(size_t(8) << 20, 'a'), 0,
         "ImageAtlas: bxm/all.txt is cut short: it ends inside the line \"" + std::string(60, 'a') +
             "...\"; the pictures from there on are missing\n"},
    };
    for (const Case& c : cases) {
        const std::string script = "keys-" + std::to_string(made + 1) + ".txt";
        folder.write(script, c.game < 0 ? "2000 close\n" : openingKeys(false, c.game));
        replaceEntry(prepare(c.entry, "--script '" + folder.file(script) + "'"), c.entry, c.bytes, "LZMA");
    }
    runAll("");
    for (size_t i = 0; i < runs.size(); ++i) {
        const Outcome& o = runs[i].outcome;
        EXPECT_TRUE(endedWith(o, {0})) << cases[i].entry << ":\n" << o.output.substr(0, 2000);
        EXPECT_EQ(o.output, cases[i].named) << cases[i].entry << ":\n" << o.output.substr(0, 2000);
    }
}

// Pictures each within the size a picture may have, but more than all pictures may hold at once:
// the one that would pass the budget is named in one line, and the program goes on as for a
// damaged picture (a game goes back to the shell, a start fails).
TEST_F(DamagedData, APicturePastThePixelBudgetIsNamedInOneLine) {
    // Declared only: refused from its header, before its pixels are looked for.
    std::vector<uint8_t> atlas = encodePng({1, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{0}}, {}, {}});
    declarePngSize(atlas, 4096, 4096);
    // Two strips of the menu font, each of its own width and three fifths of the budget: the
    // second finds too little room left.
    std::map<std::string, std::vector<uint8_t>> strips;
    uint32_t width = 0, height = 0;
    for (const char* entry : {"fonts/menu/font_0.png", "fonts/menu/font_1.png"}) {
        const std::string built = builtEntry(entry);
        ASSERT_GT(built.size(), 24u) << entry;
        width = uint32_t(uint8_t(built[18])) << 8 | uint8_t(built[19]);
        height = uint32_t(PixelBudget::limit * 3 / 5 / width);
        const std::vector<std::vector<uint8_t>> rows(height, std::vector<uint8_t>(width));
        strips[entry] = encodePng({width, height, PNG_COLOR_TYPE_GRAY, 8, false, rows, {}, {}});
    }
    const std::string pastBudget =
        " pixels would pass the " + std::to_string(PixelBudget::limit) + " pixels that pictures may hold at once\n";
    const struct {
        std::map<std::string, std::vector<uint8_t>> entries;
        int exitCode;
        std::string named;
    } cases[] = {
        {{{"gdr/all.png", atlas}},
         0,
         "GameLib: the game failed: the picture gdr/all.png is too large: 4096 x 4096" + pastBudget},
        {strips, 1,
         "GameLib: the program cannot start: the picture fonts/menu/font_1.png is too large: " + std::to_string(width) +
             " x " + std::to_string(height) + pastBudget},
    };
    for (const auto& c : cases) {
        const std::string script = "keys-" + std::to_string(made + 1) + ".txt";
        folder.write(script, openingKeys(false, 5));
        const std::string dir = prepare(c.entries.begin()->first, "--script '" + folder.file(script) + "'");
        for (const auto& [entry, bytes] : c.entries)
            replaceEntry(dir, entry, std::string(bytes.begin(), bytes.end()), "LZMA");
    }
    runAll("");
    for (size_t i = 0; i < runs.size(); ++i) {
        const Outcome& o = runs[i].outcome;
        EXPECT_TRUE(endedWith(o, {cases[i].exitCode})) << runs[i].label << ":\n" << o.output;
        EXPECT_EQ(o.output, cases[i].named) << runs[i].label;
    }
}

namespace {

// The choice, the first item of the game's menu chosen (twice: Dotvor's first page is one more
// menu), and a close a little into play.
std::string playingKeys(int game) {
    int at = 3000;
    const std::string keys = choosingKeys(false, game, at);
    return keys + held(at + 2500, "select") + held(at + 3500, "select") + std::to_string(at + 5000) + " close\n";
}

std::vector<std::string> linesOf(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Whether a line shows a source path or a C++ class name, outside what it quotes of the data
// (between its first and last double quote). Entries and resource names hold "/" as well.
bool showsTheSource(std::string line) {
    const size_t open = line.find('"'), close = line.rfind('"');
    if (open != close) line.erase(open, close - open + 1);
    static const std::regex source(R"(\.cpp|\.ptr|\.h:|std::|Exception|\bD[A-Z][a-z])");
    return std::regex_search(line, source);
}

}  // namespace

// The shared texts, or a game's own, cut short, empty or binary: every game that reads them
// plays on, drawing the texts it lacks as nothing, or, without a key that gives it what it plays
// with, goes back to the shell in one line naming the key. No line shows a source path or a
// class name.
TEST_F(DamagedData, EveryGamePlaysOnDamagedTextsOrEndsNamingTheKey) {
    const int rockvale = 1, floodpass = 7;
    const struct {
        const char* entry;
        std::vector<int> games;
        // The games that cannot play without the text, each with the one line that ends it.
        std::map<int, std::string> ends;
    } damagedTexts[] = {
        // Rockvale's shots' speeds are among the shared texts.
        {"res.txt",
         {0, 1, 2, 3, 4, 5, 6, 7},
         {{rockvale, "GameLib: the game failed: the text res.txt has no key dx1k"}}},
        // Floodpass's own hold the lists of its land, craft and plane.
        {"fdp/res.txt", {floodpass}, {{floodpass, "GameLib: the game failed: the text fdp/res.txt has no key tankL1"}}},
    };
    constexpr int leftAlone = -1;
    folder.write("keys-shell.txt", "5000 close\n");
    struct Expected {
        int game;
        std::string end;  // empty: the game plays
    };
    std::vector<Expected> expected;  // by run
    for (const auto& text : damagedTexts) {
        const std::string bytes = builtEntry(text.entry);
        ASSERT_GT(bytes.size(), 300u) << text.entry;
        const struct {
            const char* what;
            std::string bytes;
        } variants[] = {{"cut at byte 300", bytes.substr(0, 300)},
                        {"empty", ""},
                        {"binary", builtEntry("logo.png").substr(0, 300)}};
        for (const auto& variant : variants) {
            // The shell left alone shows the screen a game that ends goes back to.
            std::vector<int> games{leftAlone};
            games.insert(games.end(), text.games.begin(), text.games.end());
            for (int game : games) {
                const std::string script =
                    game == leftAlone ? "keys-shell.txt" : "keys-" + std::to_string(game) + ".txt";
                if (game != leftAlone) folder.write(script, playingKeys(game));
                const std::string label = std::string(text.entry) + " " + variant.what + ", " +
                                          (game == leftAlone ? "shell" : gameNames[game]);
                replaceEntry(prepare(label, "--script '" + folder.file(script) + "'"), text.entry, variant.bytes);
                const auto end = text.ends.find(game);
                expected.push_back({game, end == text.ends.end() ? "" : end->second});
            }
        }
    }
    runAll("--profile smartphone --capture last.png");
    std::string shellScreen;
    for (size_t i = 0; i < runs.size(); ++i) {
        const ProgramRun& run = runs[i];
        const Outcome& o = run.outcome;
        EXPECT_TRUE(endedWith(o, {0})) << run.label << ":\n" << o.output;
        EXPECT_TRUE(sanitizersQuiet(o.output)) << run.label << ":\n" << o.output;
        // The lines that end a game, and those that name a key the text lacks: a text cut short
        // reads as a shorter one, and the first key it lacks names it, once.
        std::vector<std::string> ending;
        int keysNamed = 0;
        for (const std::string& line : linesOf(o.output)) {
            EXPECT_FALSE(showsTheSource(line)) << run.label << ": " << line;
            if (line.rfind("GameLib:", 0) == 0) ending.push_back(line);
            keysNamed += line.rfind("StringManager:", 0) == 0 && line.find("has no key") != std::string::npos;
        }
        EXPECT_LE(keysNamed, 1) << run.label << ":\n" << o.output;
        const std::string screen = shell("cat '" + run.folder + "/last.png'");
        ASSERT_FALSE(screen.empty()) << run.label;
        if (expected[i].game == leftAlone) {
            shellScreen = screen;
        } else if (!expected[i].end.empty()) {
            EXPECT_EQ(ending, std::vector<std::string>{expected[i].end}) << run.label << ":\n" << o.output;
            EXPECT_TRUE(screen == shellScreen) << run.label << ": the shell comes back";
            continue;
        }
        EXPECT_TRUE(ending.empty()) << run.label << ":\n" << o.output;
        if (expected[i].game != leftAlone) {
            EXPECT_FALSE(screen == shellScreen) << run.label << ": the game plays";
        }
    }
}

namespace {

// Two visits to the game from the shell. Each starts play, plays a while, pauses back to the
// game's menu, starts again and plays on, and leaves for the shell; where a game's pages differ
// (Dotvor's one more menu, a score page), the keys still start it more than once a visit.
std::string visitKeys(bool pocketPc, int game, int& at) {
    std::string keys = choosingKeys(pocketPc, game, at);
    const auto play = [&](int from, int to) {
        const char* const moves[] = {"left", "select", "right", "up", "select", "down"};
        for (int t = from, i = 0; t < to; t += 500, ++i) keys += held(t, moves[i % 6]);
    };
    keys += held(at + 2500, "select") + held(at + 3500, "select");
    play(at + 4000, at + 8000);
    keys += held(at + 8500, "softleft") + held(at + 9000, "up") + held(at + 9400, "select");     // the game's menu
    keys += held(at + 10500, "down") + held(at + 10900, "select") + held(at + 11900, "select");  // START again
    play(at + 12400, at + 15000);
    keys += held(at + 15500, "softleft") + held(at + 16000, "up") + held(at + 16400, "select");
    keys += held(at + 17500, "up") + held(at + 17900, "select");  // the shell
    at += 20000;
    return keys;
}

std::string sessionKeys(bool pocketPc, int game) {
    int at = 3000;
    const std::string first = visitKeys(pocketPc, game, at);
    return first + visitKeys(pocketPc, game, at);
}

// The text cut just after a line end, before the line of that key: it looks whole, but lacks
// the keys from there on.
std::string cutBefore(const std::string& text, const std::string& key) {
    return text.substr(0, text.find("\r\n" + key + "=") + 2);
}

// Every third key given another first letter.
std::string keysRenamed(std::string text) {
    int line = 0;
    for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
        if (++line % 3 == 0) text[at] = '~';
        if (text.find('\n', at) == std::string::npos) break;
    }
    return text;
}

// Each list of frames longer by names the atlas lacks.
std::string framesMissing(const std::string& text, int names) {
    std::string missing;
    for (int i = 0; i < names; ++i) missing += ";lost" + std::to_string(i) + ".png";
    std::string longer;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        longer += line + missing + "\r\n";
    }
    return longer;
}

// The river's screens made 127, an object in each of their cells, before the levels of the real
// file (which name only screens it has).
std::string screensFullOfObjects(const std::string& real) {
    constexpr size_t cells = 572, kind = 1;
    const size_t count = size_t(real.at(0));
    std::string screen;
    for (size_t cell = 0; cell < cells; ++cell) screen += real.substr(1 + 3 * cell, 2) + char(kind);
    return char(127) + repeated(screen, 127) + real.substr(1 + count * cells * 3);
}

// The text with a second `start` in place of the first `beside` after the first one, on its line;
// `said` gets the place and the fault a level reader names.
std::string withSecondStart(std::string text, char start, char beside, std::string& said) {
    const size_t first = text.find(start), second = text.find(beside, first);
    const size_t lineStart = text.rfind('\n', first) + 1;
    const std::string line = std::to_string(std::count(text.begin(), text.begin() + long(first), '\n') + 1);
    said = ", line " + line + ", column " + std::to_string(second - lineStart + 1) + ": a second \"" + start +
           "\", the first on line " + line + ", column " + std::to_string(first - lineStart + 1) +
           "; it may stand once";
    text[second] = start;
    return text;
}

// The river with tile 200, past the land list, in the first cell of level 1's bottom screen, the
// first the level meets; `said` gets the place and the fault.
std::string withUnknownTile(std::string river, std::string& said) {
    const size_t levels = 1 + size_t(uint8_t(river[0])) * 572 * 3, screens = uint8_t(river[levels + 1]);
    const size_t bottom = uint8_t(river[levels + 1 + screens]);
    river[1 + bottom * 572 * 3] = char(200);
    const std::string res = shell("7zz e -so '" + built + "game.dat' fdp/res.txt 2>/dev/null");
    const std::string land = res.substr(res.find("\nland=") + 6);
    const long names = std::count(land.begin(), land.begin() + long(land.find('\r')), ';') + 1;
    said = ", screen " + std::to_string(bottom + 1) + ", row 1, column 1: tile 200, none of the " +
           std::to_string(names) + " the list \"land\" names";
    return river;
}

}  // namespace

// Long sessions on each class of damage: the game entered twice, played, its START pressed
// again, back to the shell. Each fault is named once however often it is met: a few lines in
// all, none twice, none naming an entry the archive never had.
TEST_F(DamagedData, LongSessionsNameEachFaultOnce) {
    const int brixmoor = 0, tunnex = 3, tanks = 4, goldrift = 5, swarmline = 6, floodpass = 7;
    const std::string shared = builtEntry("res.txt");
    std::string unused;
    const struct {
        const char* what;
        const char* entry;
        std::string bytes;
        bool pocketPc;
        int game;
        const char* named;
    } cases[] = {
        {"res.txt cut after a line end, the tank game", "res.txt", cutBefore(shared, "score"), false, tanks,
         "StringManager: res.txt has no key"},
        {"res.txt cut after a line end, Swarmline", "res.txt", cutBefore(shared, "score"), true, swarmline,
         "StringManager: res.txt has no key"},
        {"res.txt with keys renamed, Goldrift", "res.txt", keysRenamed(shared), false, goldrift,
         "StringManager: res.txt has no key"},
        {"frame names missing", "bxm/anim.txt", framesMissing(builtEntry("bxm/anim.txt"), 6000), false, brixmoor,
         "bxm/all.txt lacks"},
        {"every cell a bag", "tnx/data/1.txt", std::string(2, '\0') + std::string(1200, 'B'), false, tunnex,
         "Tunnex: tnx/data/1.txt, level 1: 150 bags' places, more than 15"},
        {"screens full of objects", "fdp/screens.bin", screensFullOfObjects(builtEntry("fdp/screens.bin")), false,
         floodpass, "Floodpass: fdp/screens.bin, screen 1: 572 objects, more than 30"},
        {"atlas cut", "gdr/all.txt", builtEntry("gdr/all.txt").substr(0, 400), false, goldrift,
         "ImageAtlas: gdr/all.txt is cut short"},
        {"round cut", "bxm/data/round01.txt", builtEntry("bxm/data/round01.txt").substr(0, 30), false, brixmoor,
         "Brixmoor: round 1 cannot be played"},
        {"map cut", "gdr/maps/1.txt", builtEntry("gdr/maps/1.txt").substr(0, 30), false, goldrift,
         "Goldrift: level 1 cannot be played"},
        {"a second hero's start", "gdr/maps/1.txt", withSecondStart(builtEntry("gdr/maps/1.txt"), 'P', ' ', unused),
         false, goldrift, "Goldrift: level 1 cannot be played: gdr/maps/1.txt, line"},
        {"a land tile past the list", "fdp/screens.bin", withUnknownTile(builtEntry("fdp/screens.bin"), unused), false,
         floodpass, "Floodpass: fdp/screens.bin, level 1, screen"},
        {"tank levels cut", "tanks/dat/mapbcl.bin", builtEntry("tanks/dat/mapbcl.bin").substr(0, 100), false, tanks,
         "Tanks: level 1 cannot be played: tanks/dat/mapbcl.bin: 100 bytes, not the"},
        {"large atlas empty", "ppc/tnx/all.txt", "", true, tunnex, "ImageAtlas: ppc/tnx/all.txt is empty"},
    };
    for (const auto& c : cases) {
        const std::string script = "keys-" + std::to_string(made + 1) + ".txt";
        folder.write(script, sessionKeys(c.pocketPc, c.game));
        const std::string dir = prepare(c.what, std::string("--profile ") + (c.pocketPc ? "pocketpc" : "smartphone") +
                                                    " --script '" + folder.file(script) + "'");
        replaceEntry(dir, c.entry, c.bytes, c.bytes.size() > (size_t(1) << 20) ? "LZMA" : "Copy");
    }
    runAll("--frames 2000");
    for (size_t i = 0; i < runs.size(); ++i) {
        const Outcome& o = runs[i].outcome;
        const std::string& label = runs[i].label;
        EXPECT_TRUE(endedWith(o, {0, 1})) << label << ":\n" << o.output;
        EXPECT_TRUE(sanitizersQuiet(o.output)) << label << ":\n" << o.output.substr(0, 4000);
        EXPECT_NE(o.output.find(cases[i].named), std::string::npos) << label << ":\n" << o.output.substr(0, 4000);
        EXPECT_EQ(o.output.find("has no readable entry"), std::string::npos) << label << ":\n" << o.output;
        std::vector<std::string> lines = linesOf(o.output);
        EXPECT_LE(lines.size(), 4u) << label << ":\n" << o.output.substr(0, 4000);
        std::sort(lines.begin(), lines.end());
        EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end()) << label << ":\n"
                                                                               << o.output.substr(0, 4000);
    }
}

namespace {

std::vector<std::string> crLfLines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines, const std::string& end) {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

// What a run said but the lines Dotvor writes on every entry.
std::vector<std::string> saidBesidesEntering(const std::string& output) {
    std::vector<std::string> said;
    for (std::string line : linesOf(output)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line != "Begin buildBoard...." && line != "End buildBoard....") said.push_back(line);
    }
    return said;
}

}  // namespace

// A hand edit of each game's first level, played from the shell through the repacked game.dat:
// the level is refused as a damaged level is, in one line naming the entry, the line or record
// and what is wrong, and nothing else is said. Saved with LF line ends, or with empty lines after
// its last row, a level plays as built.
TEST_F(DamagedData, AHandEditedLevelIsNamedOnceInOneLineWithItsEntry) {
    const int brixmoor = 0, dotvor = 2, tunnex = 3, tanks = 4, goldrift = 5, floodpass = 7;
    const std::vector<std::string> round = crLfLines(builtEntry("bxm/data/round01.txt")),
                                   maze = crLfLines(builtEntry("dtv/maps/map00.txt")),
                                   map = crLfLines(builtEntry("gdr/maps/1.txt"));
    std::vector<std::string> roundDoubled = round, mazeCut = maze, mapNarrowed = map;
    roundDoubled.insert(roundDoubled.begin() + 5, round[5]);
    mazeCut[4].resize(10);
    mapNarrowed[0] = std::to_string(std::stoi(map[0]) - 1);
    std::string tunnels = builtEntry("tnx/data/1.txt");
    const size_t crystal = tunnels.find('C', 2) - 2;
    tunnels[crystal + 2] = 'Z';
    std::string tankLevels = builtEntry("tanks/dat/mapbcl.bin");
    const int tiles = uint8_t(tankLevels[0]) * uint8_t(tankLevels[1]);
    const size_t tankSize = tankLevels.size();
    tankLevels.erase(2 + size_t(tiles) + 20 + 10, 5);
    std::string river = builtEntry("fdp/screens.bin");
    const size_t riverSize = river.size();
    river.insert(1, river.substr(1, 22 * 3));
    std::string secondHero, secondPlayer, unknownTile;
    const std::string mapTwoHeroes = withSecondStart(builtEntry("gdr/maps/1.txt"), 'P', ' ', secondHero),
                      mazeTwoPlayers = withSecondStart(builtEntry("dtv/maps/map00.txt"), 'p', '.', secondPlayer),
                      riverUnknownTile = withUnknownTile(builtEntry("fdp/screens.bin"), unknownTile);
    const struct {
        const char* what;
        int game;
        const char* entry;
        std::string bytes;
        std::string named;  // empty: the game plays as built
    } cases[] = {
        {"Brixmoor, a row doubled", brixmoor, "bxm/data/round01.txt", joined(roundDoubled, "\r\n"),
         "Brixmoor: round 1 cannot be played: bxm/data/round01.txt, line 22: a line past the last, line 21"},
        {"Dotvor, a row cut short", dotvor, "dtv/maps/map00.txt", joined(mazeCut, "\r\n"),
         "Dotvor cannot be played: dtv/maps/map00.txt, line 5: 10 cells, not 20"},
        {"Tunnex, an unknown letter for a crystal", tunnex, "tnx/data/1.txt", tunnels,
         "Tunnex: tnx/data/1.txt, level " + std::to_string(crystal / 150 + 1) + ", row " +
             std::to_string(crystal % 150 / 15 + 1) + ", column " + std::to_string(crystal % 15 + 1) +
             ": \"Z\" is no cell; a cell is one of \".VHSBC\"; back to the menu"},
        {"Tanks, bytes cut from a record", tanks, "tanks/dat/mapbcl.bin", tankLevels,
         "Tanks: level 1 cannot be played: tanks/dat/mapbcl.bin: " + std::to_string(tankSize - 5) + " bytes, not the " +
             std::to_string(tankSize) + " of 20 records of " + std::to_string(uint8_t(tankLevels[0])) + " x " +
             std::to_string(uint8_t(tankLevels[1])) + " tiles and 20 enemy types"},
        {"Goldrift, the width lowered by one", goldrift, "gdr/maps/1.txt", joined(mapNarrowed, "\r\n"),
         "Goldrift: level 1 cannot be played: gdr/maps/1.txt, line 3: " + map[0] + " cells, not " + mapNarrowed[0]},
        {"Floodpass, a row doubled", floodpass, "fdp/screens.bin", river,
         "Floodpass: fdp/screens.bin: " + std::to_string(riverSize + 66) + " bytes, not what its " +
             std::to_string(uint8_t(river[0])) + " screens of 1716 bytes and its levels make"},
        {"Dotvor, a second player start", dotvor, "dtv/maps/map00.txt", mazeTwoPlayers,
         "Dotvor cannot be played: dtv/maps/map00.txt" + secondPlayer},
        {"Goldrift, a second hero's start", goldrift, "gdr/maps/1.txt", mapTwoHeroes,
         "Goldrift: level 1 cannot be played: gdr/maps/1.txt" + secondHero},
        {"Floodpass, a tile the land list lacks", floodpass, "fdp/screens.bin", riverUnknownTile,
         "Floodpass: fdp/screens.bin, level 1" + unknownTile},
        {"Brixmoor with LF", brixmoor, "bxm/data/round01.txt", joined(round, "\n"), ""},
        {"Dotvor with LF", dotvor, "dtv/maps/map00.txt", joined(maze, "\n"), ""},
        {"Goldrift with LF", goldrift, "gdr/maps/1.txt", joined(map, "\n"), ""},
        {"Tunnex ended by LF", tunnex, "tnx/data/1.txt", builtEntry("tnx/data/1.txt") + "\n", ""},
        {"Brixmoor, empty lines after the last row", brixmoor, "bxm/data/round01.txt",
         joined(round, "\r\n") + "\r\n\r\n", ""},
        {"Dotvor, empty lines after the last row", dotvor, "dtv/maps/map00.txt", joined(maze, "\r\n") + "\r\n\r\n", ""},
        {"Goldrift, empty lines after the last row", goldrift, "gdr/maps/1.txt", joined(map, "\n") + "\n\n\n", ""},
        {"Tunnex, empty lines after its cells", tunnex, "tnx/data/1.txt", builtEntry("tnx/data/1.txt") + "\r\n\r\n",
         ""},
    };
    // The games as built, whose screens the levels saved with LF must show.
    std::map<int, size_t> built;
    std::vector<size_t> caseRuns;
    for (const auto& c : cases) {
        const std::string script = "keys-" + std::to_string(c.game) + ".txt";
        folder.write(script, playingKeys(c.game));
        const std::string arguments = "--script '" + folder.file(script) + "' --capture last.png";
        caseRuns.push_back(runs.size());
        replaceEntry(prepare(c.what, arguments), c.entry, c.bytes);
        if (c.named.empty() && !built.count(c.game)) {
            built[c.game] = runs.size();
            prepare(std::string(gameNames[c.game]) + " as built", arguments);
        }
    }
    runAll("--profile smartphone");
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const Outcome& o = runs[caseRuns[i]].outcome;
        EXPECT_TRUE(endedWith(o, {0})) << c.what << ":\n" << o.output;
        EXPECT_TRUE(sanitizersQuiet(o.output)) << c.what << ":\n" << o.output;
        const std::vector<std::string> said = saidBesidesEntering(o.output);
        if (!c.named.empty()) {
            EXPECT_EQ(said, std::vector<std::string>{c.named}) << c.what << ":\n" << o.output;
            continue;
        }
        EXPECT_TRUE(said.empty()) << c.what << ":\n" << o.output;
        EXPECT_TRUE(shell("cat '" + runs[caseRuns[i]].folder + "/last.png'") ==
                    shell("cat '" + runs[built.at(c.game)].folder + "/last.png'"))
            << c.what << ": plays as built";
    }
}

namespace {

// Entries an editor cannot save with other line ends: the help texts are strings each after its
// length, and Tunnex's levels are bytes.
const char* const notSavedWithLf[] = {"help.txt", "tnx/data/"};

// The texts a game reads line by line, which an editor or a tool that copies text may save with LF.
bool savedWithLf(const std::string& entry) {
    if (!entry.ends_with(".txt")) return false;
    return std::none_of(std::begin(notSavedWithLf), std::end(notSavedWithLf),
                        [&](const char* kept) { return entry.find(kept) != std::string::npos; });
}

std::string withLf(std::string text) {
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    return text;
}

class LineEnds : public DamagedData, public ::testing::WithParamInterface<GameCase> {
protected:
    // game.dat unpacked, each text saved with LF, and packed again as docs/data.md says.
    void repackWithLf(const std::string& dir) {
        const std::string entries = dir + "/entries";
        ASSERT_EQ(0, std::system(("7zz x -bso0 -bsp0 '" + dir + "/game.dat' '-o" + entries + "' > /dev/null").c_str()));
        int saved = 0;
        for (const auto& file : fs::recursive_directory_iterator(entries)) {
            const std::string entry = fs::relative(file.path(), entries).string();
            if (!file.is_regular_file() || !savedWithLf(entry)) continue;
            const std::string text = shell("cat '" + file.path().string() + "'");
            EXPECT_NE(text.find("\r\n"), std::string::npos) << entry << " is built with CR LF";
            std::ofstream(file.path(), std::ios::binary) << withLf(text);
            ++saved;
        }
        EXPECT_GT(saved, 20) << "the keys, the shared texts, the atlases and the animation lists";
        fs::remove(dir + "/game.dat");
        const std::string pack =
            "cd '" + entries + "' && 7zz a -bso0 -bsp0 -t7z -m0=LZMA -ms=off -mf=off ../game.dat *";
        ASSERT_EQ(0, std::system((pack + " > /dev/null").c_str()));
    }
};

}  // namespace

// Texts saved with LF line ends read as the built CR LF ones: each game shows the same menu, and
// a long session plays to the same end, with no line on standard error but those the built data
// prints too (Dotvor's buildBoard lines).
TEST_P(LineEnds, TextsSavedWithLfPlayAsTheBuiltOnes) {
    const bool pocketPc = std::string(GetParam().screen) == "pocketpc";
    const std::string profile = std::string("--profile ") + GetParam().screen;
    folder.write("opening.txt", openingKeys(pocketPc, GetParam().game));
    folder.write("session.txt", sessionKeys(pocketPc, GetParam().game));
    for (const char* lineEnds : {"CR LF", "LF"})
        for (const char* script : {"opening", "session"}) {
            const std::string frames = script == std::string("session") ? " --frames 2000" : "";
            const std::string dir = prepare(
                std::string(script) + " with " + lineEnds,
                profile + frames + " --capture shown.png --script '" + folder.file(script + std::string(".txt")) + "'");
            if (lineEnds == std::string("LF")) repackWithLf(dir);
        }
    runAll("");
    for (size_t i = 0; i < 2; ++i) {
        const ProgramRun &built = runs[i], &lf = runs[i + 2];
        EXPECT_TRUE(endedWith(lf.outcome, {0})) << lf.label << ":\n" << lf.outcome.output;
        EXPECT_EQ(lf.outcome.output, built.outcome.output) << lf.label;
        for (const std::string& line : linesOf(lf.outcome.output))
            EXPECT_NE(line.find("buildBoard"), std::string::npos) << lf.label << ": " << line;
        const std::string shown = shell("cat '" + lf.folder + "/shown.png'");
        EXPECT_FALSE(shown.empty()) << lf.label;
        EXPECT_TRUE(shown == shell("cat '" + built.folder + "/shown.png'")) << lf.label << ": the same picture";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, LineEnds, ::testing::ValuesIn(allGameCases()), gameCaseName);

namespace {

// Into the game, its first menu item chosen twice (START, or Dotvor's first page and then START),
// and a close a little into play.
std::string playingKeysOn(bool pocketPc, int game) {
    int at = 3000;
    const std::string keys = choosingKeys(pocketPc, game, at);
    return keys + held(at + 2500, "select") + held(at + 3500, "select") + std::to_string(at + 6000) + " close\n";
}

// Into the game and onto its help page (the third item of its menu).
std::string helpKeys(int game) {
    int at = 3000;
    const std::string keys = choosingKeys(false, game, at);
    return keys + held(at + 2500, "down") + held(at + 3000, "down") + held(at + 3500, "select") +
           std::to_string(at + 5000) + " close\n";
}

// The text with an empty line put in before its line `line`.
std::string emptyLineBefore(const std::string& text, int line) {
    size_t at = 0;
    for (int i = 1; i < line; ++i) at = text.find("\r\n", at) + 2;
    return text.substr(0, at) + "\r\n" + text.substr(at);
}

// The text without the line that begins so.
std::string withoutLine(const std::string& text, const std::string& start) {
    const size_t at = text.find("\r\n" + start) + 2;
    return text.substr(0, at) + text.substr(text.find("\r\n", at) + 2);
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A help text whose second paragraph has a word made longer by hand: its stated length stays.
std::string helpWordLonger(std::string help) {
    const size_t second = 2 + (size_t(uint8_t(help[0])) << 8 | uint8_t(help[1]));
    return help.insert(second + 2 + 3, "xyz");
}

}  // namespace

// Texts as editors save them play as their plain forms, and nothing is said: with the byte-order
// mark Windows editors write (the shell and Brixmoor's first round on both screens); a letter past
// ASCII in UTF-8, with the mark or without, or in Windows-1252 (a menu's START); blanks around "="
// (Rockvale's lives).
TEST_F(DamagedData, TextsAsEditorsSaveThemPlayAsTheirPlainForms) {
    using Edits = std::vector<std::pair<std::string, std::string>>;  // entry, bytes
    struct Pair {
        std::string label;
        std::string screen;
        std::string keys;
        Edits edited, plain;
    };
    std::vector<Pair> pairs;
    // The entries that serve them on either screen.
    Edits marked, asBuilt;
    for (const std::string entry : {"res.txt", "bxm/anim.txt", "bxm/data/round01.txt"})
        for (const std::string& served : {entry, "ppc/" + entry})
            if (!builtEntry(served).empty()) {
                marked.emplace_back(served, byteOrderMark + builtEntry(served));
                asBuilt.emplace_back(served, builtEntry(served));
            }
    for (const char* screen : {"smartphone", "pocketpc"}) {
        const bool pocketPc = screen == std::string("pocketpc");
        pairs.push_back({"the shell with a mark", screen, "5000 close\n", marked, asBuilt});
        pairs.push_back({"Brixmoor's first round with a mark", screen, playingKeysOn(pocketPc, 0), marked, asBuilt});
    }
    const int rockvale = 1;
    const std::string shared = builtEntry("res.txt");
    int at = 3000;
    const std::string rockvaleMenu = choosingKeys(false, rockvale, at) + std::to_string(at + 2500) + " close\n";
    const auto start = [&](const std::string& value) {
        return Edits{{"res.txt", replaced(shared, "start=Start", value)}};
    };
    const std::string utf8 = "start=D\xC3\xA9marrer";
    const Edits capitals = start("start=D\xC3\x89MARRER");
    pairs.push_back({"start=Démarrer in UTF-8", "smartphone", rockvaleMenu, start(utf8), capitals});
    pairs.push_back({"start=Démarrer in UTF-8 with a mark",
                     "smartphone",
                     rockvaleMenu,
                     {{"res.txt", byteOrderMark + start(utf8)[0].second}},
                     capitals});
    pairs.push_back(
        {"start=Démarrer in Windows-1252", "smartphone", rockvaleMenu, start("start=D\xE9marrer"), capitals});
    pairs.push_back({"Lives = 5",
                     "smartphone",
                     playingKeysOn(false, rockvale),
                     {{"res.txt", replaced(shared, "Lives=3", "Lives = 5")}},
                     {{"res.txt", replaced(shared, "Lives=3", "Lives=5")}}});
    for (const Pair& pair : pairs) {
        const std::string script = "keys-" + std::to_string(made + 1) + ".txt";
        folder.write(script, pair.keys);
        for (const Edits* edits : {&pair.edited, &pair.plain}) {
            const std::string dir =
                prepare(pair.label + " on the " + pair.screen + (edits == &pair.plain ? ", plain" : ""),
                        "--profile " + pair.screen + " --capture shown.png --script '" + folder.file(script) + "'");
            for (const auto& [entry, bytes] : *edits) replaceEntry(dir, entry, bytes);
        }
    }
    runAll("");
    for (size_t i = 0; i < runs.size(); i += 2) {
        const ProgramRun &edited = runs[i], &plain = runs[i + 1];
        for (const ProgramRun* run : {&edited, &plain}) {
            EXPECT_TRUE(endedWith(run->outcome, {0})) << run->label << ":\n" << run->outcome.output;
            EXPECT_EQ(run->outcome.output, "") << run->label;
        }
        const std::string shown = shell("cat '" + edited.folder + "/shown.png'");
        EXPECT_FALSE(shown.empty()) << edited.label;
        EXPECT_TRUE(shown == shell("cat '" + plain.folder + "/shown.png'")) << edited.label << ": as its plain form";
    }
}

// What an editor leaves that the formats make silent, each named in one line with what to do or
// what is lost, and nothing else said.
TEST_F(DamagedData, AnEditedTextIsNamedInOneLine) {
    const int brixmoor = 0, rockvale = 1, tanks = 4;
    const std::string shared = builtEntry("res.txt"), help = builtEntry("bxm/help.txt");
    const std::string beforeLives = shared.substr(0, shared.find("Lives=3"));
    const long livesLine = 1 + std::count(beforeLives.begin(), beforeLives.end(), '\n');
    const std::string shellKeys = "5000 close\n";
    const struct {
        const char* what;
        const char* entry;
        std::string bytes;
        std::string keys;
        std::string said;
    } cases[] = {
        {"res.txt saved as UTF-16", "res.txt", savedAsUtf16(shared, true, true), shellKeys,
         "StringManager: res.txt is saved as UTF-16: save it as plain text"},
        {"an empty line as line 4 of res.txt", "res.txt", emptyLineBefore(shared, 4), shellKeys,
         "StringManager: res.txt, line 4: an empty line ends the text; what follows it is not read"},
        {"Lives=three", "res.txt", replaced(shared, "Lives=3", "Lives=three"), playingKeysOn(false, rockvale),
         "StringManager: res.txt, key \"Lives\": \"three\" is no whole number; the default, 3, is used"},
        {"Lives=0", "res.txt", replaced(shared, "Lives=3", "Lives=0"), playingKeysOn(false, rockvale),
         "StringManager: res.txt, key \"Lives\": 0 lies outside 1 to 99; the default, 3, is used"},
        {"dx3k=-2147483648", "res.txt", replaced(shared, "dx3k=2", "dx3k=-2147483648"), playingKeysOn(false, rockvale),
         "StringManager: res.txt, key \"dx3k\": -2147483648 lies outside -20 to 20; the default, 0, is used"},
        {"dy3k=99999999", "res.txt", replaced(shared, "dy3k=4", "dy3k=99999999"), playingKeysOn(false, rockvale),
         "StringManager: res.txt, key \"dy3k\": 99999999 lies outside -20 to 20; the default, 0, is used"},
        {"GAME_TIME_LAST=2000000000", "res.txt", replaced(shared, "GAME_TIME_LAST=5000", "GAME_TIME_LAST=2000000000"),
         playingKeysOn(false, tanks),
         "StringManager: res.txt, key \"GAME_TIME_LAST\": 2000000000 lies outside 0 to 3600000; the default, 5000, is "
         "used"},
        {"ETNK_TIME_FOR_BORN=-3000", "res.txt", replaced(shared, "ETNK_TIME_FOR_BORN=3000", "ETNK_TIME_FOR_BORN=-3000"),
         playingKeysOn(false, tanks),
         "StringManager: res.txt, key \"ETNK_TIME_FOR_BORN\": -3000 lies outside 0 to 3600000; the default, 3000, is "
         "used"},
        {"res.txt without its Lives line", "res.txt", withoutLine(shared, "Lives="), playingKeysOn(false, rockvale),
         "StringManager: res.txt has no key \"Lives\"; any other key it lacks goes unnamed"},
        {"res.txt without its ETNK_AI_LEVEL line", "res.txt", withoutLine(shared, "ETNK_AI_LEVEL="),
         playingKeysOn(false, tanks),
         "StringManager: res.txt has no key \"ETNK_AI_LEVEL\"; any other key it lacks goes unnamed"},
        {"Lives;5, as a spreadsheet exports it", "res.txt", replaced(shared, "Lives=3", "Lives;5"),
         playingKeysOn(false, rockvale),
         "StringManager: res.txt, line " + std::to_string(livesLine) +
             ": \"Lives;5\" is no key=value line; it and any other such line are not read"},
        {"start=Старт", "res.txt", replaced(shared, "start=Start", "start=\xD0\xA1\xD1\x82\xD0\xB0\xD1\x80\xD1\x82"),
         shellKeys,
         "StringManager: res.txt, key \"start\": no font draws \"<U+0421>\" of "
         "\"<U+0421><U+0442><U+0430><U+0440><U+0442>\"; it is left out, and any other such letter goes unnamed"},
        {"the ball's picture line removed", "bxm/all.txt", withoutLine(builtEntry("bxm/all.txt"), "ball1.png;"),
         playingKeysOn(false, brixmoor),
         "GameImage: the image atlas bxm/all.txt lacks the picture \"ball1.png\"; any other it lacks goes unnamed"},
        {"a line end added to a help text", "bxm/help.txt", help + "\r\n", helpKeys(brixmoor),
         "Help: bxm/help.txt holds text past the lengths its paragraphs state, \"^M^J\": it is left out"},
        {"a help paragraph in Cyrillic", "bxm/help.txt",
         std::string{'\0', '\x0A'} + "\xD0\xA1\xD1\x82\xD0\xB0\xD1\x80\xD1\x82" + help, helpKeys(brixmoor),
         "Help: bxm/help.txt, paragraph 1: no font draws \"<U+0421>\" of \"<U+0421><U+0442><U+0430><U+0440><U+0442>\"; "
         "it "
         "is left out, and any other such letter goes unnamed"},
    };
    for (const auto& c : cases) {
        const std::string script = "keys-" + std::to_string(made + 1) + ".txt";
        folder.write(script, c.keys);
        replaceEntry(prepare(c.what, "--profile smartphone --script '" + folder.file(script) + "'"), c.entry, c.bytes);
    }
    const std::string lengthened = helpWordLonger(help);
    folder.write("keys-help.txt", helpKeys(brixmoor));
    replaceEntry(prepare("a word made longer in a help text",
                         "--profile smartphone --script '" + folder.file("keys-help.txt") + "'"),
                 "bxm/help.txt", lengthened);
    runAll("");
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Outcome& o = runs[i].outcome;
        EXPECT_TRUE(endedWith(o, {0})) << cases[i].what << ":\n" << o.output;
        EXPECT_EQ(o.output, cases[i].said + "\n") << cases[i].what;
    }
    const std::string& told = runs.back().outcome.output;
    EXPECT_EQ(linesOf(told).size(), 1u) << told;
    EXPECT_EQ(told.find("cut short"), std::string::npos) << told;
    EXPECT_NE(told.find("Help: bxm/help.txt is damaged: its paragraph 2 states "), std::string::npos) << told;
}
