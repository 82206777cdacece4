// The one place damaged data is named: each fault once on a stream, whatever the play, and a
// bounded memory of what was named.
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "animation.h"
#include "captured_diagnostics.h"
#include "damagelog.h"
#include "dhashtable.h"
#include "dstringarray.h"
#include "gamelib.h"
#include "helptext.h"
#include "keybudget.h"
#include "one_hash.h"
#include "program_fixture.h"
#include "stringmanager.h"

namespace {

using dfc::lang::DStringPtr;

// Counts message lines by their '\n' characters, since every line printed ends in "\r\n".
size_t linesOf(const std::string& printed) { return size_t(std::count(printed.begin(), printed.end(), '\n')); }

class DamageLogTest : public ::testing::Test {
protected:
    void SetUp() override { beginDiagnostics(); }
    void TearDown() override { endDiagnostics(); }
};

TEST_F(DamageLogTest, EachFaultIsNamedOnceByItsFirstLine) {
    for (int frame = 0; frame < 100; ++frame) {
        // The first argument is the entry the fault is kept by. The text changes every frame, yet
        // only frame 0's "k0" is printed. The one-argument call is kept by its own text, so its 99
        // repeats stay silent.
        DamageLog::name(u"the keys of res.txt", DStringPtr(u"res.txt has no key k") + frame);
        DamageLog::name(u"level 3 is damaged");
    }
    DamageLog::name(u"level 4 is damaged");
    EXPECT_EQ(printedDiagnostics(), "res.txt has no key k0\r\nlevel 3 is damaged\r\nlevel 4 is damaged\r\n");
}

TEST_F(DamageLogTest, ANewStreamHasBeenToldNothing) {
    DamageLog::name(u"level 3 is damaged");
    // Starting a new diagnostics stream makes the log tell an old fault again.
    beginDiagnostics();
    DamageLog::name(u"level 3 is damaged");
    EXPECT_EQ(printedDiagnostics(), "level 3 is damaged\r\n");
}

// Past its capacity the log keeps nothing more: one line says so, and then it is silent.
TEST_F(DamageLogTest, WhatIsKeptIsBounded) {
    // The second round repeats the same texts and must add no line. The log prints faults 0 to
    // capacity − 1, then the one line saying more is damaged, then nothing else.
    const int faults = int(DamageLog::capacity) + 100;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < faults; ++i) DamageLog::name(DStringPtr(u"fault ") + i);
    const std::string printed = printedDiagnostics();
    EXPECT_EQ(linesOf(printed), DamageLog::capacity + 1);
    EXPECT_EQ(printed.substr(printed.rfind("fault")), "fault " + std::to_string(DamageLog::capacity - 1) +
                                                          "\r\nmore damaged data than can be told: what else is "
                                                          "damaged goes unnamed\r\n");
}

class DamageKeys : public ProgramTest {
protected:
    // An atlas text over a picture of its own.
    void writeAtlas(const std::string& name, const std::string& text) {
        // Writes a 4 × 4 picture in one colour, so only the atlas text differs between cases.
        writePicture(name + ".png", 4, 4, std::vector<uint16_t>(16, 0x1234));
        folder.write(name + ".txt", text);
    }
};

// What has been named is kept by its entry and by what is wrong with it: the same fault in two
// entries is named for each, and two faults of one entry are named apart.
TEST_F(DamageKeys, EachEntryAndEachFaultIsNamedApart) {
    std::string pastBudget;
    // Holds one more atlas line than the key budget allows, each named with a key sharing a single
    // hash.
    for (const std::string& name : namesOfOneHash(KeyBudget::keysOfOneHash + 1)) pastBudget += name + ";0;0;1;1\r\n";
    // The second line ends after two of its five fields.
    const std::string cut = "a;0;0;1;1\r\nb;1;0";
    for (const char* text : {"t/keys1", "t/keys2"}) folder.write(text + std::string(".txt"), "a=1\r\n");
    for (const char* text : {"t/empty1", "t/empty2"}) folder.write(text + std::string(".txt"), "");
    std::string keysPastBudget;
    for (const std::string& name : namesOfOneHash(KeyBudget::keysOfOneHash + 1)) keysPastBudget += name + "=v\r\n";
    for (const char* text : {"t/past1", "t/past2"}) folder.write(text + std::string(".txt"), keysPastBudget);
    // A leading 0x01 byte line makes the text not text, and the keys after it are past the budget:
    // two faults in one entry.
    folder.write("t/binary.txt", "\x01\r\n" + keysPastBudget);
    for (const char* atlas : {"t/whole1", "t/whole2"}) writeAtlas(atlas, "a;0;0;1;1\r\n\r\n");
    for (const char* atlas : {"t/cut1", "t/cut2"}) writeAtlas(atlas, cut);
    for (const char* atlas : {"t/many1", "t/many2"}) writeAtlas(atlas, pastBudget + "\r\n");
    writeAtlas("t/both", pastBudget + cut);
    // A paragraph of five bytes, two of them there.
    const std::string cutHelp = {'\0', '\x05', 'a', 'b'};
    for (const char* help : {"t/1_help.txt", "t/2_help.txt"}) folder.write(help, cutHelp);

    // Loads a text whose keys hold only "a", then asks for a key it lacks.
    const auto lacking = [](const char16_t* text) {
        return [=] {
            StringManager::loadProperties(text);
            StringManager::getProperty(u"gone");
        };
    };
    const auto loaded = [](const char16_t* text) { return [=] { StringManager::loadProperties(text); }; };
    const auto framesLacking = [](const char16_t* atlas) {
        return [=] {
            GameLib::loadImageSet(atlas);
            Animation::AnimationFromNames(new dfc::lang::DStringArray(1, u"gone"));
        };
    };
    const auto atlas = [](const char16_t* name) { return [=] { GameLib::loadImageSet(name); }; };
    const auto help = [](const char16_t* name) { return [=] { HelpText::read(name); }; };
    // Every case must print exactly two lines. Where the two calls name different entries, the
    // same fault is told once for each entry. Where both calls load one entry, its two different
    // faults are each told once and the repeat adds nothing.
    const struct {
        const char* what;
        std::function<void()> first, second;
    } cases[] = {
        {"a missing key", lacking(u"/t/keys1"), lacking(u"/t/keys2")},
        {"a damaged text", loaded(u"/t/empty1"), loaded(u"/t/empty2")},
        {"a text past its key budget", loaded(u"/t/past1"), loaded(u"/t/past2")},
        {"a text that is no text past its key budget", loaded(u"/t/binary"), loaded(u"/t/binary")},
        {"pictures an atlas lacks", framesLacking(u"/t/whole1"), framesLacking(u"/t/whole2")},
        {"a damaged help text", help(u"/t/1_help.txt"), help(u"/t/2_help.txt")},
        {"an atlas cut short", atlas(u"/t/cut1"), atlas(u"/t/cut2")},
        {"an atlas past its key budget", atlas(u"/t/many1"), atlas(u"/t/many2")},
        {"an atlas cut short past its key budget", atlas(u"/t/both"), atlas(u"/t/both")},
    };
    inProgram([&] {
        // A fresh table lets loadProperties store keys inside the program run. It is set back to
        // null before the run ends.
        StringManager::properties = new dfc::util::DHashtable(11, 75);
        for (const auto& c : cases) {
            // Each case gets a new stream, so faults told in earlier cases are printed again and
            // do not hide this case's lines.
            beginDiagnostics();
            c.first();
            c.second();
            const std::string printed = printedDiagnostics();
            EXPECT_EQ(linesOf(printed), 2u) << c.what << ":\n" << printed;
            endDiagnostics();
        }
        StringManager::properties = nullptr;
    });
}

}  // namespace
