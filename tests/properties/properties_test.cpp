#include <map>
#include <optional>
#include <string>
#include <vector>
#include "byte_arrays.h"
#include "dbytearrayinputstream.h"
#include "dbytearrayoutputstream.h"
#include "ddamageddataexception.h"
#include "denumeration.h"
#include "dhashtable.h"
#include "dioexception.h"
#include "dprintstream.h"
#include "dsystem.h"
#include "headless_test.h"
#include "keybudget.h"
#include "lettering.h"
#include "null_pointer.h"
#include "one_hash.h"
#include "stringmanager.h"
#include "text.h"
#include "textbytes.h"

using dfc::io::DByteArrayInputStream;
using dfc::io::DByteArrayOutputStream;
using dfc::io::DByteArrayOutputStreamPtr;
using dfc::io::DDamagedDataExceptionPtr;
using dfc::io::DEOFExceptionPtr;
using dfc::io::DInputStreamPtr;
using dfc::io::DIOException;
using dfc::io::DIOExceptionPtr;
using dfc::io::DPrintStream;
using dfc::lang::DExceptionPtr;
using dfc::lang::DStringArrayPtr;
using dfc::lang::DStringPtr;
using dfc::lang::DSystem;
using dfc::util::DHashtable;
using Table = std::map<std::string, std::string>;

namespace {

// Resources by name; a name mapped to nothing opens as no stream, an unknown name throws.
std::map<std::string, std::optional<std::string>> resources;

DInputStreamPtr serve(const DStringPtr& name) {
    auto found = resources.find(narrow(name));
    if (found == resources.end()) throw DIOExceptionPtr(new DIOException(name));
    if (!found->second) return DInputStreamPtr();
    return new DByteArrayInputStream(bytesOf(*found->second));
}

TextBytesPtr textBytesOf(const std::string& bytes) { return new TextBytes(new DByteArrayInputStream(bytesOf(bytes))); }

Table tableOf(const dfc::util::DHashtablePtr& properties) {
    Table table;
    for (auto keys = properties->keys(); keys->hasMoreElements();) {
        DStringPtr key = DStringPtr::from(keys->nextElement());
        table[narrow(key)] = narrow(DStringPtr::from(properties->get(key)));
    }
    return table;
}

std::vector<std::string> fieldsOf(const DStringArrayPtr& fields) {
    std::vector<std::string> out;
    for (int i = 0; i < fields->length; ++i) out.push_back(narrow((*fields)[i]));
    return out;
}

class Properties : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        resources.clear();
        StringManager::properties = new DHashtable(11, 75);
        StringManager::openResource = serve;
        // Fonts of the printable Latin-1.
        Lettering::drawn = [](char16_t c) { return c >= u' ' && c < 0x100; };
        diagnostics = new DByteArrayOutputStream();
        DSystem::err = new DPrintStream(diagnostics);
    }
    void TearDown() override {
        StringManager::properties = nullptr;
        StringManager::openResource = opener;
        Lettering::drawn = drawn;
        DSystem::err = nullptr;
        HeadlessTest::TearDown();
    }

    Table load(const std::string& bytes) {
        resources["/res.txt"] = bytes;
        StringManager::loadProperties(u"/res");
        return tableOf(StringManager::properties);
    }
    std::string printed() const { return textOf(diagnostics->toByteArray(), diagnostics->size()); }

    StringManager::Opener opener = StringManager::openResource;
    Lettering::Drawn drawn = Lettering::drawn;
    DByteArrayOutputStreamPtr diagnostics;
};

}  // namespace

TEST_F(Properties, ParsesLinesOfKeyEqualsValue) {
    const std::string longest(StringManager::longestLine, 'v');
    struct Case {
        const char* what;
        std::string bytes;
        Table expected;
    };
    const Case cases[] = {
        {"CR LF lines; no '=' skips; an empty line ends the file",
         "a=1\r\nb==2\r\nc\r\n\r\nd=4\r\n",
         {{"a", "1"}, {"b", "=2"}}},
        {"blanks around the key and the value read as nothing",
         " key = value \r\nLives = 5\r\n\tk\t=\tv w\t\r\n",
         {{"key", "value"}, {"Lives", "5"}, {"k", "v w"}}},
        {"LF and CR lines as an editor saves them", "a=1\nb=2\rc=3\r\n", {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        {"the last duplicate wins", "k=1\r\nk=2\r\n", {{"k", "2"}}},
        {"a last line without its line end is kept", "a=1\r\nz=26", {{"a", "1"}, {"z", "26"}}},
        {"a CR as the very last byte", "a=1\r", {{"a", "1"}}},
        {"an empty value; an empty key is no key", "=v\r\n = w\r\nk=\r\n", {{"k", ""}}},
        {"a line in another form is skipped", "\"Lives\"=\"5\"\r\nLives;5\r\n   \r\na=1\r\n", {{"a", "1"}}},
        {"an empty file", "", {}},
        {"an empty first line", "\r\na=1\r\n", {}},
        {"a UTF-8 byte-order mark before the first key", byteOrderMark + "a=1\r\n", {{"a", "1"}}},
        {"a mark alone", byteOrderMark, {}},
        {"a mark within the text is a character", "k=" + byteOrderMark + "\r\n", {{"k", byteOrderMark}}},
        // Texts as editors save them: UTF-8, with its mark or without, or Windows-1252.
        {"UTF-8",
         "start=D\xC3\xA9marrer\r\nsize=Gr\xC3\xB6\xC3\x9F"
         "e\r\n",
         {{"start", "Démarrer"}, {"size", "Größe"}}},
        {"UTF-8 after its mark", byteOrderMark + "start=D\xC3\xA9marrer\r\n", {{"start", "Démarrer"}}},
        {"UTF-8 of other scripts", "start=Старт\r\nk=\xF0\x9F\x98\x80\r\n", {{"start", "Старт"}, {"k", "😀"}}},
        {"Windows-1252", "start=D\xE9marrer\r\nk=\xE9\xFF\r\n", {{"start", "Démarrer"}, {"k", "éÿ"}}},
        {"Windows-1252 signs", "k=\x80 \x85 \x93x\x94 \x9C\r\n", {{"k", "€ … “x” œ"}}},
        {"one byte that is no UTF-8 makes the whole text Windows-1252",
         "a=D\xC3\xA9marrer\r\nb=\xE9\r\n",
         {{"a", "DÃ©marrer"}, {"b", "é"}}},
        {"UTF-8 written longer than it need be is none", "k=\xC0\xAF\r\n", {{"k", "À¯"}}},
        {"a character past U+FFFF as modified UTF-8 writes it", "k=\xED\xA0\xBD\xED\xB8\x80\r\n", {{"k", "😀"}}},
        {"a byte that is no UTF-8 after the mark", byteOrderMark + "k=a\xE9\r\n", {{"k", "a\uFFFD"}}},
        {"a long line of UTF-8 keeps its first characters",
         "k=" + repeated("\xC3\xA9", StringManager::longestLine) + "\r\nz=1\r\n",
         {{"k", repeated("\xC3\xA9", StringManager::longestLine - 2)}, {"z", "1"}}},
        {"a long line keeps its start", "k=" + longest + "\r\nz=1\r\n", {{"k", longest.substr(2)}, {"z", "1"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(load(c.bytes), c.expected) << c.what;
}

TEST_F(Properties, LoadingReplacesWhatWasLoadedBefore) {
    resources["/keys.txt"] = "KEY_LEFT_SOFT1=21\r\n";
    resources["/res.txt"] = "score=Score\r\n";
    StringManager::loadProperties(u"/keys");
    StringManager::loadProperties(u"/res");
    EXPECT_EQ(tableOf(StringManager::properties), (Table{{"score", "Score"}}));
}

TEST_F(Properties, DatIsReadWhenTheOpenerGivesNoTxtStream) {
    resources["/bxm/anim.txt"] = std::nullopt;
    resources["/bxm/anim.dat"] = "ball=b1;b2\r\n";
    StringManager::loadProperties(u"/bxm/anim");
    EXPECT_EQ(tableOf(StringManager::properties), (Table{{"ball", "b1;b2"}}));
}

TEST_F(Properties, MissingResourcePassesTheOpenersExceptionOnAfterEmptying) {
    load("a=1\r\n");
    EXPECT_THROW(StringManager::loadProperties(u"/missing"), DIOExceptionPtr);
    EXPECT_TRUE(tableOf(StringManager::properties).empty());
}

TEST_F(Properties, ReadLineGivesNullForAnEmptyLineAndThrowsAtTheEnd) {
    TextBytesPtr in = textBytesOf("ab\r\n\r\ncd");
    EXPECT_EQ(narrow(StringManager::readLine(in)), "ab");
    EXPECT_FALSE(StringManager::readLine(in));
    EXPECT_EQ(narrow(StringManager::readLine(in)), "cd");
    EXPECT_THROW(StringManager::readLine(in), DEOFExceptionPtr);
    EXPECT_THROW(StringManager::readLine(textBytesOf("")), DEOFExceptionPtr);
}

// An editor saves a text with CR LF, LF or CR alone: each reads the same lines, and a CR does not
// swallow the byte after it unless that is its LF.
TEST_F(Properties, ReadLineTakesCrLfLfOrCrAsALineEnd) {
    struct Case {
        const char* bytes;
        std::vector<std::string> lines;  // "" for an empty line
    };
    const Case cases[] = {
        {"ab\r\ncd\r\n", {"ab", "cd"}}, {"ab\ncd\n", {"ab", "cd"}}, {"ab\rcd\r", {"ab", "cd"}},
        {"ab\n\ncd", {"ab", "", "cd"}},   {"ab\r\rcd", {"ab", "", "cd"}}, {"ab\n\r\ncd", {"ab", "", "cd"}},
        {"ab\r\n\ncd", {"ab", "", "cd"}}, {"\rx", {"", "x"}},            {"ab\r", {"ab"}},
    };
    for (const Case& c : cases) {
        TextBytesPtr in = textBytesOf(c.bytes);
        std::vector<std::string> lines;
        for (;;) {
            try {
                DStringPtr line = StringManager::readLine(in);
                lines.push_back(line ? narrow(line) : "");
            } catch (DEOFExceptionPtr&) {
                break;
            }
        }
        EXPECT_EQ(lines, c.lines) << c.bytes;
    }
}

// The first key a text lacks names the text, once, whatever is looked up after it.
TEST_F(Properties, MissingKeyIsNullWithADiagnostic) {
    load("title=Brixmoor\r\n");
    EXPECT_EQ(narrow(StringManager::getProperty(u"title")), "Brixmoor");
    EXPECT_EQ(printed(), "");
    for (int frame = 0; frame < 100; ++frame) {
        EXPECT_FALSE(StringManager::getProperty(u"subtitle"));
        EXPECT_FALSE(StringManager::getProperty(u"score"));
    }
    EXPECT_EQ(printed(), "StringManager: res.txt has no key \"subtitle\"; any other key it lacks goes unnamed\r\n");

    // Outside the frame there may be no diagnostic stream: the answer is the same.
    DSystem::err = nullptr;
    EXPECT_FALSE(StringManager::getProperty(u"subtitle"));
}

// Joined to a number, a missing text must add nothing: a null would read "null".
TEST_F(Properties, TheTextOfAMissingKeyIsEmptyWithADiagnostic) {
    load("score=Score\r\n");
    EXPECT_EQ(narrow(StringManager::getText(u"score") + u" " + 5), "Score 5");
    EXPECT_EQ(narrow(StringManager::getText(u"level") + u" " + 5), " 5");
    EXPECT_EQ(printed(), "StringManager: res.txt has no key \"level\"; any other key it lacks goes unnamed\r\n");
}

// A key a game cannot play without is named with the text that lacks it, as the opener served it.
TEST_F(Properties, ARequiredKeyTheTextLacksIsNamedWithTheText) {
    const auto named = [](const char16_t* key) {
        try {
            StringManager::requireKey(key);
            return std::string("(nothing thrown)");
        } catch (DDamagedDataExceptionPtr& e) {
            return narrow(e->getMessage());
        }
    };
    load("a=1\r\nb=\r\n");
    EXPECT_EQ(named(u"a"), "(nothing thrown)");
    EXPECT_EQ(named(u"b"), "(nothing thrown)");
    EXPECT_EQ(named(u"c"), "the text res.txt has no key c");
    resources["/bxm/anim.txt"] = std::nullopt;
    resources["/bxm/anim.dat"] = "a=1\r\n";
    StringManager::loadProperties(u"/bxm/anim");
    EXPECT_EQ(named(u"c"), "the text bxm/anim.dat has no key c");
    EXPECT_EQ(printed(), "") << "the one line is the game's end";
}

// A value that is no whole number, or lies outside the numbers the game can use, gives the
// default, named once with the text, the key and the value however often it is read; so is the
// first number key the text lacks, as any key it lacks.
TEST_F(Properties, GetIntReadsWholeNumbersAndNamesAnyOtherValue) {
    struct Case {
        const char* line;
        int expected;  // with the default 5
        const char* why = nullptr;  // what is named, after the key
        int lowest = INT32_MIN, highest = INT32_MAX;
    };
    const Case cases[] = {
        {"42", 42},
        {"-7", -7},
        {"+7", 7},
        {" 8\t", 8},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"three", 5, "\"three\" is no whole number"},
        {"F1", 5, "\"F1\" is no whole number"},
        {"1,000", 5, "\"1,000\" is no whole number"},
        {"12abc", 5, "\"12abc\" is no whole number"},
        {"2147483648", 5, "\"2147483648\" is no whole number"},
        {"-2147483649", 5, "\"-2147483649\" is no whole number"},
        {"99999999999999999999", 5, "\"99999999999999999999\" is no whole number"},
        {"-", 5, "\"-\" is no whole number"},
        {"", 5, "\"\" is no whole number"},
        {"1 2", 5, "\"1 2\" is no whole number"},
        {"1", 1, nullptr, 1, 99},
        {" 99 ", 99, nullptr, 1, 99},
        {"0", 5, "0 lies outside 1 to 99", 1, 99},
        {"-1", 5, "-1 lies outside 1 to 99", 1, 99},
        {"99999", 5, "99999 lies outside 1 to 99", 1, 99},
        {"x", 5, "\"x\" is no whole number", 1, 99},
        {"-2147483648", 5, "-2147483648 lies outside -20 to 20", -20, 20},
        {"-20", -20, nullptr, -20, 20},
    };
    std::string text, named;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string key = "k" + std::to_string(i);
        text += key + "=" + cases[i].line + "\r\n";
        if (cases[i].why)
            named += "StringManager: res.txt, key \"" + key + "\": " + cases[i].why + "; the default, 5, is used\r\n";
    }
    load(text);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < std::size(cases); ++i) {
            const std::u16string key = platform::widen("k" + std::to_string(i));
            EXPECT_EQ(StringManager::getInt(key.c_str(), 5, cases[i].lowest, cases[i].highest), cases[i].expected)
                << cases[i].line;
        }
    EXPECT_EQ(StringManager::getInt(u"KEY_LEFT_SOFT2", 0), 0);
    EXPECT_EQ(StringManager::getInt(u"KEY_LEFT_SOFT1", 10000), 10000);
    EXPECT_EQ(printed(), named +
                             "StringManager: res.txt has no key \"KEY_LEFT_SOFT2\"; any other key it lacks goes "
                             "unnamed\r\n");
}

TEST_F(Properties, SplitKeepsEveryFieldBetweenSeparators) {
    struct Case {
        const char16_t* text;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {u"1;2;;3", {"1", "2", "", "3"}}, {u";", {"", ""}},         {u"", {""}},
        {u"abc", {"abc"}},                {u";a;", {"", "a", ""}}, {u"b1;b2", {"b1", "b2"}},
    };
    for (const Case& c : cases) EXPECT_EQ(fieldsOf(StringManager::split(c.text, u';')), c.fields);
    EXPECT_EQ(fieldsOf(StringManager::split(u"go left", u' ')), (std::vector<std::string>{"go", "left"}));
}

TEST_F(Properties, SplitOfNullThrowsWithItsThrowSite) {
    try {
        StringManager::split(DStringPtr(), u';');
        FAIL() << "no exception";
    } catch (DExceptionPtr& e) {
        EXPECT_NE(narrow(e->getMessage()).find("stringmanager.cpp:"), std::string::npos);
    }
}

TEST_F(Properties, WithoutTheTableEveryLookUpNamesTheHashtable) {
    StringManager::properties = nullptr;
    EXPECT_TRUE(namesNull("DHashtable", [] { StringManager::getProperty(u"a"); }));
    EXPECT_TRUE(namesNull("DHashtable", [] { StringManager::getInt(u"a", 1); }));
    EXPECT_TRUE(namesNull("DHashtable", [] { StringManager::loadProperties(u"/res"); }));
}

// A text an editor saved, with or without its last line end or a byte-order mark, is read whole
// and named nowhere: what it lacks is named when it is looked up. An empty one, one saved as
// UTF-16, bytes no editor writes, or lines after the empty line that ends it, are named by the
// entry.
TEST_F(Properties, ATextIsNamedOnlyWhenEmptyOrNoText) {
    const std::string utf16 = "StringManager: res.txt is saved as UTF-16: save it as plain text\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        Table expected;
        std::string printed;
    };
    const Case cases[] = {
        {"every line ended", "a=1\r\nland=l00.png;l01.png\r\n", {{"a", "1"}, {"land", "l00.png;l01.png"}}, ""},
        {"ended by empty lines", "a=1\r\n\r\n\n\r", {{"a", "1"}}, ""},
        {"a UTF-8 byte-order mark", byteOrderMark + "a=1\r\n", {{"a", "1"}}, ""},
        // A line put in by hand: what follows it is lost, and that is told.
        {"an empty line before more lines",
         "a=1\r\nb=2\r\nc=3\r\n\r\n\r\nd=4\r\ne=5\r\n",
         {{"a", "1"}, {"b", "2"}, {"c", "3"}},
         "StringManager: res.txt, line 4: an empty line ends the text; what follows it is not read\r\n"},
        {"an empty line before a line without its end",
         "\na=1",
         {},
         "StringManager: res.txt, line 1: an empty line ends the text; what follows it is not read\r\n"},
        {"without its last line end", "a=1\r\nland=l00.png;l0", {{"a", "1"}, {"land", "l00.png;l0"}}, ""},
        {"a long last line without its line end",
         "land=" + std::string(100, 'l'),
         {{"land", std::string(100, 'l')}},
         ""},
        {"a CR alone ends the last line", "a=1\r", {{"a", "1"}}, ""},
        {"a tab before a value is a blank", "a=\t1\r\n", {{"a", "1"}}, ""},
        {"empty", "", {}, "StringManager: res.txt is empty: every text it holds is missing\r\n"},
        {"a mark alone", byteOrderMark, {}, "StringManager: res.txt is empty: every text it holds is missing\r\n"},
        {"control bytes",
         "a=1\r\nb\x01=2\r\nc=\x1b\r\n",
         {{"a", "1"}, {"b\x01", "2"}, {"c", "\x1b"}},
         "StringManager: res.txt is no text: its line 2, \"b^A=2\", holds control bytes\r\n"},
        {"lines in other forms, the first named",
         "a=1\r\nLives;5\r\n\"Lives\"=\"5\"\r\n",
         {{"a", "1"}},
         "StringManager: res.txt, line 2: \"Lives;5\" is no key=value line; it and any other such line are not "
         "read\r\n"},
        {"a key in quotation marks",
         "\"Lives\"=\"5\"\r\n",
         {},
         "StringManager: res.txt, line 1: \"\"Lives\"=\"5\"\" is no key=value line; it and any other such line are not "
         "read\r\n"},
        {"letters no font draws, the first named",
         "a=Start\r\nb=\xD0\xA1\xD1\x82\xD0\xB0\xD1\x80\xD1\x82\r\nc=\xCE\xA3\r\n",
         {{"a", "Start"}, {"b", "Старт"}, {"c", "Σ"}},
         "StringManager: res.txt, key \"b\": no font draws \"<U+0421>\" of "
         "\"<U+0421><U+0442><U+0430><U+0440><U+0442>\"; it is left out, and any other such letter goes unnamed\r\n"},
        {"UTF-16 with its mark", savedAsUtf16("a=1\r\n", true, true), {}, utf16},
        {"UTF-16 without a mark, high byte first", savedAsUtf16("a=1", false, false), {}, utf16},
    };
    for (const Case& c : cases) {
        // A table of its own: a damaged text is named once while its table lasts.
        StringManager::properties = new DHashtable(11, 75);
        diagnostics = new DByteArrayOutputStream();
        DSystem::err = new DPrintStream(diagnostics);
        EXPECT_EQ(load(c.bytes), c.expected) << c.what;
        EXPECT_EQ(printed(), c.printed) << c.what;
    }
    // The ".dat" stand-in is the entry named.
    diagnostics = new DByteArrayOutputStream();
    DSystem::err = new DPrintStream(diagnostics);
    resources["/bxm/anim.txt"] = std::nullopt;
    resources["/bxm/anim.dat"] = "";
    StringManager::loadProperties(u"/bxm/anim");
    EXPECT_EQ(printed(), "StringManager: bxm/anim.dat is empty: every text it holds is missing\r\n");
}

// A damaged text is named once however often it is read, and the keys it lost are not named one
// by one after it; a whole text still names each key it lacks.
TEST_F(Properties, ADamagedTextIsNamedOnceAndTheKeysItLostAreNotNamedAgain) {
    const std::string named = "StringManager: res.txt is empty: every text it holds is missing\r\n";
    load("");
    load("");
    EXPECT_FALSE(StringManager::getProperty(u"title"));
    // Damaged another way, the entry has still been named.
    load("title=Brixmoor\r\n\x01\r\n");
    EXPECT_FALSE(StringManager::getProperty(u"subtitle"));
    EXPECT_FALSE(StringManager::getProperty(u"pause"));
    EXPECT_EQ(printed(), named);

    load("title=Brixmoor\r\n");
    EXPECT_FALSE(StringManager::getProperty(u"subtitle"));
    EXPECT_EQ(printed(),
              named + "StringManager: res.txt has no key \"subtitle\"; any other key it lacks goes unnamed\r\n");

    // A text that cannot be opened was named by its opener.
    resources.erase("/res.txt");
    EXPECT_THROW(StringManager::loadProperties(u"/res"), DIOExceptionPtr);
    EXPECT_FALSE(StringManager::getProperty(u"subtitle"));
    EXPECT_EQ(printed(),
              named + "StringManager: res.txt has no key \"subtitle\"; any other key it lacks goes unnamed\r\n");
}

// The keys after an empty line that ends a text are lost with the line that names it: they are
// not named again one by one.
TEST_F(Properties, TheKeysAfterAnEmptyLineThatEndsTheTextAreNotNamedOneByOne) {
    load("a=1\r\n\r\nb=2\r\nc=3\r\n");
    EXPECT_FALSE(StringManager::getProperty(u"b"));
    EXPECT_FALSE(StringManager::getProperty(u"c"));
    EXPECT_EQ(printed(), "StringManager: res.txt, line 2: an empty line ends the text; what follows it is not read\r\n");
}

// A table walks every key of a bucket, and keys can share one hash at will ("Aa" and "BB" do):
// a text keeps its first keys within the bound and names the rest once, left out.
TEST_F(Properties, ATextPastItsKeysKeepsTheFirstAndNamesTheRestOnce) {
    std::vector<std::string> many;
    for (int i = 0; i <= KeyBudget::keys; ++i) many.push_back("k" + std::to_string(i));
    const std::vector<std::string> sharing = namesOfOneHash(KeyBudget::keysOfOneHash + 1);
    for (const auto& keys : {many, sharing}) {
        StringManager::properties = new DHashtable(11, 75);
        diagnostics = new DByteArrayOutputStream();
        DSystem::err = new DPrintStream(diagnostics);
        std::string text;
        for (const std::string& key : keys) text += key + "=v\r\n";
        const Table table = load(text + "after=v\r\n");
        EXPECT_EQ(table.size(), keys.size() - 1);
        EXPECT_FALSE(table.count(keys.back()));
        EXPECT_FALSE(StringManager::getProperty(u"after"));
        EXPECT_EQ(printed(), "StringManager: res.txt holds more keys than a text may (4096, or 8 of one hash): the "
                             "rest are left out\r\n");
    }
}

// A key given again replaces its value and takes no room: however often it is given, the text
// after it is kept.
TEST_F(Properties, AKeyGivenAgainAndAgainCountsOnce) {
    for (int times : {KeyBudget::keysOfOneHash + 1, KeyBudget::keys + 1}) {
        StringManager::properties = new DHashtable(11, 75);
        std::string text;
        for (int i = 0; i < times; ++i) text += "k=" + std::to_string(i) + "\r\n";
        EXPECT_EQ(load(text + "after=v\r\n"), (Table{{"k", std::to_string(times - 1)}, {"after", "v"}})) << times;
    }
    EXPECT_EQ(printed(), "");
}

// What a text was found to lack lasts as long as its table: a table made anew, and filled by hand,
// was loaded from no text.
TEST_F(Properties, ANewTableWasLoadedFromNoText) {
    load("");
    StringManager::properties = new DHashtable(11, 75);
    EXPECT_FALSE(StringManager::getProperty(u"title"));
    EXPECT_EQ(printed(),
              "StringManager: res.txt is empty: every text it holds is missing\r\nStringManager: the text "
              "table has no key \"title\"; any other key it lacks goes unnamed\r\n");
}
