// The help page: laying a help text out in lines and pictures, scrolling it and its scroll bar.
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>
#include "animation.h"
#include "captured_diagnostics.h"
#include "dobjectarray.h"
#include "dstringarray.h"
#include "gameimage.h"
#include "gamemenu.h"
#include "helpbox.h"
#include "helplayout.h"
#include "helplines.h"
#include "imagefont.h"
#include "keystate.h"
#include "menu_input.h"
#include "menu_screen.h"
#include "screencanvas.h"
#include "started_app.h"
#include "stringmanager.h"
#include "text.h"

using dfc::lang::DObjectArray;
using dfc::lang::DObjectArrayPtr;
using dfc::lang::DObjectPtr;
using dfc::lang::DString;
using dfc::lang::DStringArray;

namespace {

// A help text as the game data stores it: each paragraph a modified-UTF-8 string.
std::string helpFile(const std::vector<std::string>& paragraphs) {
    // Each paragraph follows its length in two bytes, high byte first: "first" gives 0x00 0x05 and
    // then its five bytes. Only the low 16 bits of the size are written, so a paragraph must stay
    // under 65536 bytes for its stated length to match.
    std::string bytes;
    for (const std::string& p : paragraphs) bytes += std::string{char(p.size() >> 8), char(p.size() & 0xFF)} + p;
    return bytes;
}

// What each line of the layout holds: its text, "picture N" or "" for an empty line.
std::vector<std::string> layoutLines(const std::vector<AnimationPtr>& pictures = {}) {
    // The layout's lines are read from HelpLayout's statics, so this shows whatever was laid out
    // last, whichever menu did it.
    std::vector<std::string> lines;
    for (int i = 0; i < HelpLayout::lineCount; ++i) {
        DObjectPtr line = HelpLayout::line(i);
        // A string line shows as its text. Any other object counts as a picture.
        if (auto* text = dynamic_cast<DString*>(line.get())) {
            lines.push_back(platform::narrow(text->chars()));
            continue;
        }
        // A null line shows as "", the same as an empty string line. A picture that is none of
        // those passed in shows as "picture ?", so the wrong picture object fails the comparison.
        std::string shown = line ? "picture ?" : "";
        for (size_t p = 0; p < pictures.size(); ++p)
            if (line.get() == pictures[p].get()) shown = "picture " + std::to_string(p);
        lines.push_back(shown);
    }
    return lines;
}

// The layout as it was when it measured each line again from its start, quadratic in a long
// paragraph: the laid-out lines must not change. The text's end ends a paragraph as a line feed
// does.
std::vector<std::string> measuringFromTheStart(std::u16string text, int charsPerLine, int maxWidth,
                                               const ImageFontPtr& font) {
    // Appending the line feed makes the text's end close the last paragraph. An empty text stays
    // empty and lays out no lines.
    if (!text.empty() && text.back() != u'\n') text += u'\n';
    std::vector<std::string> lines;
    auto line = [&](int from, int to) {
        lines.push_back(platform::narrow(text.substr(size_t(from), size_t(to - from))));
    };
    // start is where the current line begins. lastSpace is the last blank seen anywhere, never
    // reset per line, so an old blank is rejected by the check against start below.
    int start = 0, lastSpace = 0;
    for (int i = 0; i < int(text.size()); ++i) {
        const char16_t c = text[size_t(i)];
        bool ends = false;
        int end = 0, next = start;
        // A line may only break at a blank or a line feed, once more than charsPerLine characters
        // lie behind it and their width from start exceeds maxWidth. Measuring from start each
        // time makes this reference quadratic.
        if ((c == u'\n' || c == u' ') && i - start > charsPerLine &&
            font->stringWidth(text.substr(size_t(start), size_t(i - start)).c_str()) > maxWidth) {
            ends = true;
            // A blank at least two past start gives a break before it, and the next line begins
            // after it. For "aaaa bbbb cccc" with start 0 and lastSpace 4, end is 3, next is 5 and
            // the line is "aaaa". Without such a blank, exactly charsPerLine characters are cut.
            if (lastSpace - 1 > start) {
                end = lastSpace - 1;
                next = lastSpace + 1;
            } else {
                end = start + charsPerLine - 1;
                next = start + charsPerLine;
            }
            // When a line feed forced the break and the next line would start on it, the line feed
            // is consumed with the break. Otherwise i steps back so the loop rescans from next,
            // and the line feed still ends its paragraph later.
            if (c == u'\n') {
                if (next == i)
                    next = i + 1;
                else
                    i = next - 1;
            }
        } else if (c == u'\n') {
            ends = true;
            end = i - 1;
            next = i + 1;
        }
        // The blank is recorded only after the break test, so the blank that triggers a break is
        // not yet its own break point.
        if (c == u' ') lastSpace = i;
        // The line spans start to end inclusive, so the substring ends at end+1.
        if (ends) line(start, end + 1);
        // Without a break, next was set to start, so start stays put.
        start = next;
    }
    return lines;
}

// A font of fixed widths that counts the characters measured: the work of a layout.
class CountingFont : public ImageFont {
public:
    // Every character measured is counted, whichever layout asks. The letter z is zero wide, so
    // words of it never fill a line. Every other letter is 6 pixels.
    int charWidth(char16_t c) override {
        ++measured;
        return c == u'z' ? 0 : 6;
    }
    // 64 bits, since a mebibyte of text may be measured more than once per character.
    int64_t measured = 0;
};

class Help : public StartedAppTest {
protected:
    // Writes the paragraphs as a help file beside the program and lays them out through the menu.
    // Help mode makes paint and key handling act on the help page. A later call replaces this
    // layout in HelpLayout's statics.
    GameMenuPtr laidOut(const std::vector<std::string>& paragraphs, const DObjectPtr& pictures) {
        folder.write("help/test_help.txt", helpFile(paragraphs));
        GameMenuPtr menu = new GameMenu();
        menu->layoutText(u"/help/test_help.txt", pictures);
        menu->mode = GameMenu::helpPage;
        return menu;
    }

    // kept holds the same animations as the array, so a test can match layout lines to pictures by
    // identity.
    static DObjectArrayPtr threePictures(std::vector<AnimationPtr>* kept) {
        DObjectArrayPtr pictures = new DObjectArray(3);
        for (int i = 0; i < 3; ++i) {
            kept->push_back(new Animation());
            pictures[i] = (*kept)[size_t(i)];
        }
        return pictures;
    }
};

}  // namespace

TEST_F(Help, ParagraphsBecomeLinesAndPictureLinesBecomePictures) {
    inProgram([this] {
        std::vector<AnimationPtr> pictures;
        // "%2" names the third picture. "%" and "%x1" are not picture lines, and "%9" is past the
        // three pictures, so they stay text. Empty and blank paragraphs stay lines of their own.
        laidOut({"How to play", "%2", "%", "%x1", "%9", "", " ", "Go!"}, threePictures(&pictures));
        EXPECT_EQ(layoutLines(pictures),
                  (std::vector<std::string>{"How to play", "picture 2", "%", "%x1", "%9", "", " ", "Go!"}));
    });
}

TEST_F(Help, PicturesMayBeOneAnimationOrNone) {
    inProgram([this] {
        AnimationPtr only = new Animation();
        // A single Animation serves only as picture 0, so "%1" stays text. With no pictures at
        // all, "%0" is kept as text too.
        laidOut({"%0", "%1"}, only);
        EXPECT_EQ(layoutLines({only}), (std::vector<std::string>{"picture 0", "%1"}));
        laidOut({"%0", "text"}, nullptr);
        EXPECT_EQ(layoutLines(), (std::vector<std::string>{"%0", "text"}));
    });
}

// A damaged help text is named once, however often it is laid out, and what was read before the
// damage is shown. A UTF-8 byte-order mark before it is passed over; its paragraphs are UTF-8 or
// Windows-1252, as any text.
TEST_F(Help, ADamagedTextIsNamedOnceAndWhatWasReadIsShown) {
    const std::string whole = helpFile({"first", "second"});
    const std::string three = helpFile({"first", "second", "third"});
    const std::string utf16 = " is saved as UTF-16: save it as plain text";
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
        std::string printed;  // after "Help: <entry>"
    } cases[] = {
        {"whole", whole, {"first", "second"}, ""},
        {"after a UTF-8 byte-order mark", byteOrderMark + whole, {"first", "second"}, ""},
        {"empty", "", {}, " is empty: every text it holds is missing"},
        {"a mark alone", byteOrderMark, {}, " is empty: every text it holds is missing"},
        {"cut inside a paragraph",
         whole.substr(0, whole.size() - 2),
         {"first"},
         " is cut short: its paragraph 2 lacks its end; what followed is missing"},
        {"cut inside a length",
         helpFile({"first"}) + '\0',
         {"first"},
         " is cut short: its paragraph 2 lacks its end; what followed is missing"},
        // The paragraphs are read as every text is: UTF-8, or else Windows-1252.
        {"UTF-8", helpFile({"first", "D\xC3\xA9marrer"}), {"first", "Démarrer"}, ""},
        {"Windows-1252", helpFile({"first", "D\xE9marrer \x80\xff"}), {"first", "Démarrer €ÿ"}, ""},
        {"one paragraph of Windows-1252 makes the whole text so", helpFile({"D\xC3\xA9", "\xE9"}), {"DÃ©", "é"}, ""},
        {"letters no font draws, the first named",
         helpFile({"first", "\xD0\xA1\xD1\x82", "\xCE\xA3"}),
         {"first", "Ст", "Σ"},
         ", paragraph 2: no font draws \"<U+0421>\" of \"<U+0421><U+0442>\"; it is left out, and any other such "
         "letter goes unnamed"},
        // A paragraph edited by hand keeps the length it had: nothing was cut.
        {"a word made longer",
         helpFile({"first"}) + helpFile({"second"}).substr(0, 8) + "hand" + helpFile({"third"}),
         {"first"},
         " is damaged: its paragraph 2 states 6 bytes, but 10 stand there, \"secondhand\"; it and what followed are "
         "missing"},
        {"a word made shorter",
         helpFile({"first"}) + helpFile({"second"}).substr(0, 6) + helpFile({"third"}),
         {"first"},
         " is damaged: its paragraph 2 states 6 bytes, but 4 stand there, \"seco\"; it and what followed are missing"},
        {"a line end put into a paragraph",
         three.substr(0, 12) + "\r\n" + three.substr(12),
         {"first"},
         " is damaged: its paragraph 2 states 6 bytes, but 8 stand there, \"sec^M^Jond\"; it and what followed are "
         "missing"},
        // Text an editor adds is no paragraph: nothing is missing. It is quoted on the one line.
        {"a line end added",
         whole + "\r\n",
         {"first", "second"},
         " holds text past the lengths its paragraphs state, \"^M^J\": it is left out"},
        {"a line added",
         whole + "More help\r\n",
         {"first", "second"},
         " holds text past the lengths its paragraphs state, \"More help^M^J\": it is left out"},
        {"the last word made longer",
         whole + "hand",
         {"first", "second"},
         " holds text past the lengths its paragraphs state, \"hand\": it is left out"},
        {"plain text",
         "How to play\n",
         {},
         " holds text past the lengths its paragraphs state, \"How to play^J\": it is left out"},
        {"only line ends",
         std::string(40, '\n'),
         {},
         " holds text past the lengths its paragraphs state, \"" + repeated("^J", 40) + "\": it is left out"},
        {"saved as UTF-16", savedAsUtf16(whole, true, true), {}, utf16},
        {"saved as UTF-16 without its mark", savedAsUtf16(whole, true, false), {}, utf16},
    };
    // Diagnostics are captured for the whole loop and read back per case.
    inProgram([&] {
        beginDiagnostics();
        int made = 0;
        for (const auto& c : cases) {
            // Each case writes its own file, so no case's text is laid out under an entry an
            // earlier case already had named.
            const std::string name = "help/" + std::to_string(++made) + "_help.txt";
            folder.write(name, c.bytes);
            // Laying out twice checks that the lines come out the same both times while the
            // diagnostic is printed once only.
            for (int layout = 0; layout < 2; ++layout) {
                GameMenuPtr menu = new GameMenu();
                menu->layoutText(platform::widen("/" + name).c_str(), nullptr);
                EXPECT_EQ(layoutLines(), c.lines) << c.what;
            }
            // The expected line names the entry without its leading slash, then the message,
            // ending in CR LF. A case with no message expects nothing printed.
            const std::string named = c.printed.empty() ? "" : "Help: " + name + c.printed + "\r\n";
            EXPECT_EQ(printedDiagnostics(), named) << c.what;
            // Ending and restarting capture between cases keeps each case's output apart from the
            // next.
            endDiagnostics();
            beginDiagnostics();
        }
        endDiagnostics();
    });
}

TEST_F(Help, LongParagraphsBreakAtBlanksOrAfterAFullLineWithoutThem) {
    inProgram([this] {
        // Two hundred letters with no blank can only be cut by count, into pieces of charsPerLine.
        const std::string word(200, 'm');
        laidOut({word, "short words that go on and on until they no longer fit on one line of the page"}, nullptr);
        const int perLine = GameMenu::charsPerLine;
        ASSERT_GT(perLine, 1);
        std::vector<std::string> lines = layoutLines();
        ASSERT_GT(lines.size(), 3u);
        EXPECT_EQ(lines[0], word.substr(0, size_t(perLine)));
        EXPECT_EQ(lines[1], word.substr(size_t(perLine), size_t(perLine)));
        // The help text's width is the screen less an eighth on each side and 4 more. A 240-wide
        // screen gives 240 - 60 - 4 = 176 pixels.
        const int maxWidth = ScreenCanvas::screenWidth - 2 * (ScreenCanvas::screenWidth >> 3) - 4;
        for (const std::string& line : lines) {
            // The blank at a break is dropped, so no line starts with one.
            EXPECT_NE(line.front(), ' ') << line;
            // Pieces of the long word are cut by count, not width, so they skip the width check.
            if (line[0] == 'm') continue;
            EXPECT_LE(ScreenCanvas::fonts[6]->stringWidth(platform::widen(line).c_str()), maxWidth) << line;
        }
    });
}

TEST_F(Help, WordsAfterABreakStayWholeWhileABlankIsInReach) {
    inProgram([this] {
        // Each paragraph takes several lines, so that lines break again after a break.
        const std::string paragraphs[] = {
            "Take every piece of gold in the level: the exit opens when the last one is gone. Walk through the "
            "open door to reach the next level. Seventy-five levels wait below.",
            "a bb ccc dddd eeeee ffffff ggggggg hhhhhhhh iiiiiiiii jjjjjjjjjj kkkkkkkkkkk llllllllllll mm",
            "Seventy-five Seventy-five Seventy-five Seventy-five Seventy-five Seventy-five Seventy-five",
            "x yy Seventy-five x yy Seventy-five x yy Seventy-five x yy Seventy-five x yy Seventy-five",
        };
        const int maxWidth = ScreenCanvas::screenWidth - 2 * (ScreenCanvas::screenWidth >> 3) - 4;
        for (const std::string& paragraph : paragraphs) {
            laidOut({paragraph}, nullptr);
            const std::vector<std::string> lines = layoutLines();
            EXPECT_GT(lines.size(), 2u) << paragraph;
            // Joining the lines with one blank each must give back the paragraph: every break
            // dropped exactly one blank and cut no word.
            std::string joined;
            for (const std::string& line : lines) {
                joined += (joined.empty() ? "" : " ") + line;
                EXPECT_LE(ScreenCanvas::fonts[6]->stringWidth(platform::widen(line).c_str()), maxWidth) << line;
            }
            EXPECT_EQ(joined, paragraph) << "a word was cut or a blank lost";
        }
    });
}

TEST_F(Help, TextsInAColumnAsWideAsTwoWordsBreakWhereTheyShould) {
    inProgram([] {
        const ImageFontPtr font = ScreenCanvas::fonts[6];
        // The box is exactly as wide as "aaaa bbbb", so two four-letter words fit on a line and a
        // third does not. charsPerLine is how many W fit.
        const int maxWidth = font->stringWidth(u"aaaa bbbb");
        const int charsPerLine = maxWidth / font->stringWidth(u"W");
        const struct {
            std::u16string text;
            std::vector<std::string> lines;
        } cases[] = {
            {u"aaaa bbbb\ncccc\n", {"aaaa bbbb", "cccc"}},
            {u"aaaa bbbb cccc dddd eeee\n", {"aaaa bbbb", "cccc dddd", "eeee"}},
            {u"aaaa bbbb cc\ndd\n", {"aaaa bbbb", "cc", "dd"}},
            // The blank before the line feed is where the line breaks; the line feed still ends the paragraph.
            {u"aaaa bbbb \ncccc dddd\n", {"aaaa bbbb", "cccc dddd"}},
            {u"aaaa bbbb aaaa bbbb \n\ncccc\n", {"aaaa bbbb", "aaaa bbbb", "", "cccc"}},
            // The text's end ends its last paragraph as a line feed does.
            {u"aaaa bbbb\ncccc", {"aaaa bbbb", "cccc"}},
            {u"aaaa bbbb cccc dddd eeee", {"aaaa bbbb", "cccc dddd", "eeee"}},
            {u"aaaa bbbb aaaa bbbb ", {"aaaa bbbb", "aaaa bbbb"}},
            {u"aaaa\n\n", {"aaaa", ""}},
            {u"", {}},
        };
        for (const auto& c : cases) {
            // Lays out the text directly with these measures, without any help file or menu.
            HelpLayout::layout(c.text.c_str(), nullptr, charsPerLine, maxWidth, font);
            EXPECT_EQ(layoutLines(), c.lines) << platform::narrow(c.text);
        }
    });
}

// A letter wider than the box leaves room for none: a line keeps one all the same, or its
// paragraph would never end.
TEST(HelpRule, ALineKeepsOneCharacterAtLeast) {
    // Each letter is one pixel wider than the box, so not even one fits.
    const int32_t box = 10, letter = box + 1;
    std::vector<std::u16string> lines;
    const std::u16string text = u"mmm\nm";
    // The line callback throws once more lines come out than the text has characters. A paragraph
    // that never ends then fails instead of running on forever.
    HelpLines breaking(
        text, [&](char16_t) { return letter; },
        [&](int32_t from, int32_t to) {
            lines.push_back(text.substr(size_t(from), size_t(to - from)));
            if (lines.size() > text.size()) throw std::runtime_error("a paragraph that never ends");
        },
        HelpBox::charsPerLine(box, letter), box);
    breaking.breakText();
    // Each m becomes a line of its own. The line feed ends the first paragraph, and the text's end
    // ends the second.
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"m", u"m", u"m", u"m"}));
}

TEST_F(Help, LinesAreThoseOfALayoutThatMeasuresEachLineFromItsStart) {
    inProgram([] {
        const ImageFontPtr font = ScreenCanvas::fonts[6];
        // Blanks, line feeds, wide and narrow letters and one the font lacks (zero wide), mixed at random.
        const std::u16string letters = u"  \nmmWi\x01aa";
        // A fixed seed and a linear congruential step make every run try the same 3000 texts. Only
        // the bits from 16 up are used.
        uint32_t seed = 39;
        auto random = [&seed](uint32_t below) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) % below;
        };
        for (int round = 0; round < 3000; ++round) {
            std::u16string text;
            const uint32_t length = random(120);
            for (uint32_t i = 0; i < length; ++i) text += letters[random(uint32_t(letters.size()))];
            // Half the texts end without a line feed, so the text's end must close their last
            // paragraph.
            if (random(2)) text += u'\n';
            // Lines take 1 to 8 characters and 0 to 59 pixels, so boxes too narrow for any letter
            // are tried as well.
            const int charsPerLine = int(random(8)) + 1;
            const int maxWidth = int(random(60));
            HelpLayout::layout(text.c_str(), nullptr, charsPerLine, maxWidth, font);
            // Fatal, so the first text whose lines differ is printed alone, with its measures.
            ASSERT_EQ(layoutLines(), measuringFromTheStart(text, charsPerLine, maxWidth, font))
                << "\"" << platform::narrow(text) << "\" in " << maxWidth << " pixels, " << charsPerLine << " a line";
        }
    });
}

TEST_F(Help, LayoutWorkGrowsWithTheTextNotItsSquare) {
    inProgram([] {
        // One unbroken word, words of letters, and words the font draws zero wide that never fill a line.
        const std::u16string units[] = {u"m", u"mmmm ", u"zzzz "};
        for (const std::u16string& unit : units) {
            int64_t measured[2] = {};
            // The second text is 16 times the first. Linear work grows about 16 times, while
            // quadratic work grows about 256 times.
            const size_t sizes[] = {64 * 1024, 1024 * 1024};
            for (int s = 0; s < 2; ++s) {
                std::u16string text;
                while (text.size() < sizes[s]) text += unit;
                // The closing line feed ends the single paragraph.
                text += u'\n';
                auto* counting = new CountingFont();
                const ImageFontPtr font = counting;
                // 20 characters a line in 100 pixels: about sixteen 6-pixel letters fit, so m
                // words break by width and z words never do.
                HelpLayout::layout(text.c_str(), nullptr, 20, 100, font);
                measured[s] = counting->measured;
                // Fatal, so that a layout gone quadratic fails here rather than spend hours on a MiB.
                ASSERT_LE(measured[s], 2 * int64_t(text.size())) << "each character measured twice at most";
            }
            // A ratio below 20 allows for linear growth with some slack, but not for quadratic
            // growth.
            EXPECT_LT(double(measured[1]) / double(measured[0]), 20.0) << platform::narrow(unit);
        }
    });
}

TEST_F(Help, ATextOfMoreThanTwoHundredAndFiftyLinesKeepsThemAll) {
    inProgram([this] {
        std::vector<std::string> paragraphs;
        // 300 lines go past 250, so none may be dropped.
        for (int i = 0; i < 300; ++i) paragraphs.push_back("line " + std::to_string(i));
        GameMenuPtr menu = laidOut(paragraphs, nullptr);
        ASSERT_EQ(HelpLayout::lineCount, 300);
        EXPECT_EQ(layoutLines()[299], "line 299");
        KeyState::down = true;
        // 400 steps with down held are more than 300 lines need, so the scroll must stop by
        // itself.
        for (int i = 0; i < 400; ++i) {
            handleAfterPause(menu);
        }
        // The last line rests at the bottom of the page, so the first visible line stops at
        // lineCount minus the page.
        EXPECT_EQ(menu->firstVisible, 300 - menu->visibleCount) << "scrolling stops at the last line";
    });
}

TEST_F(Help, AClearedLayoutHoldsNoLinesAndItsPageStillPaints) {
    inProgram([this] {
        GameMenuPtr menu = laidOut({"one", "two"}, nullptr);
        ASSERT_EQ(HelpLayout::lineCount, 2);
        // Clearing empties HelpLayout's statics under a menu that still shows the help page.
        HelpLayout::clear();
        EXPECT_EQ(HelpLayout::lineCount, 0);
        // A line past the count, here any line, comes back null.
        EXPECT_FALSE(HelpLayout::line(0));
        // Painting an empty layout must not fail.
        menu->paint();
        KeyState::down = true;
        handleAfterPause(menu);
        // With no lines, down does not scroll.
        EXPECT_EQ(menu->firstVisible, 0);
    });
}

TEST_F(Help, AFontWithoutTheLetterWStillLaysOut) {
    inProgram([this] {
        // The help font with its "W" taken out.
        ImageFontPtr small = ScreenCanvas::fonts[6];
        // A copy of the help font whose charsets have W replaced by "\x01", so the font cannot
        // measure W.
        ImageFontPtr withoutW = new ImageFont(*small);
        withoutW->charsets = new DStringArray(ImageFont::partSlots);
        for (int part = 0; part < ImageFont::partSlots; ++part)
            withoutW->charsets[part] = small->charsets[part]->replace(u'W', u'\x01');
        // The stripped font fills the help slot only for this layout and is put back at once,
        // before any check can end the test.
        ScreenCanvas::fonts[6] = withoutW;
        laidOut({"Words the font cannot show", "12 34"}, nullptr);
        ScreenCanvas::fonts[6] = small;
        // Expecting 1 shows that a font lacking the W, which would size the line count, still
        // gives a positive count.
        EXPECT_EQ(GameMenu::charsPerLine, 1);
        // The lines still break by width at blanks.
        EXPECT_EQ(layoutLines(), (std::vector<std::string>{"Words the font", "cannot show", "12 34"}));
    });
}

TEST_F(Help, FireAndTheRightSoftKeyTurnThePageAndTheLeftSoftKeyCloses) {
    inProgram([this] {
        std::vector<std::string> paragraphs;
        for (int i = 0; i < 40; ++i) paragraphs.push_back("line " + std::to_string(i));
        GameMenuPtr menu = laidOut(paragraphs, nullptr);
        // Painting records the last line it drew, which a page turn uses.
        menu->paint();
        const int page = menu->visibleCount;
        EXPECT_EQ(menu->lastDrawnLine, page - 1);
        KeyState::fire = true;
        handleAfterPause(menu);
        KeyState::fire = false;
        EXPECT_EQ(menu->firstVisible, page - 1) << "the last line of a page heads the next";
        // Each page turn follows a paint, since the turn goes by the line last drawn.
        for (int i = 0; i < 10; ++i) {
            menu->paint();
            KeyState::rightSoft = true;
            handleAfterPause(menu);
        }
        KeyState::rightSoft = false;
        // Paging stops where the last line ends the page.
        EXPECT_EQ(menu->firstVisible, 40 - page) << "the last page ends with the last line";
        EXPECT_FALSE(menu->closeRequested);
        // The left soft key asks the menu to close.
        KeyState::leftSoft = true;
        handleAfterPause(menu);
        EXPECT_TRUE(menu->closeRequested);
    });
}

TEST_F(Help, APageDownMovesOnEvenWhenAPictureFilledThePage) {
    inProgram([this] {
        // A picture line takes the width of its first frame in height: this one more than a page.
        AnimationPtr tall = Animation::AnimationFromCount(1);
        GameImagePtr frame = GameImage::load(u"no such picture");
        frame->width = 1000;
        tall->frames[0] = frame;
        std::vector<std::string> paragraphs = {"%0"};
        for (int i = 0; i < 40; ++i) paragraphs.push_back("line " + std::to_string(i));
        GameMenuPtr menu = laidOut(paragraphs, tall);
        menu->paint();
        // Only the picture fits on the first page.
        EXPECT_EQ(menu->lastDrawnLine, 0);
        KeyState::fire = true;
        handleAfterPause(menu);
        EXPECT_EQ(menu->firstVisible, 1);
    });
}

TEST_F(Help, ALineThatWouldRunIntoTheLabelsWaitsForTheNextPage) {
    inProgram([this] {
        // A picture line so tall that the text line after it starts two pixels above the labels.
        AnimationPtr picture = Animation::AnimationFromCount(1);
        GameImagePtr frame = GameImage::load(u"no such picture");
        picture->frames[0] = frame;
        std::vector<std::string> paragraphs = {"%0"};
        for (int i = 0; i < 10; ++i) paragraphs.push_back("mmmm mmmm mmmm mmmm");
        GameMenuPtr menu = laidOut(paragraphs, picture);
        // The width is set after layout, so it counts only when painting.
        frame->width = GameMenu::helpBottom - GameMenu::helpTop - 4;
        // Paints the page and returns the screen.
        const platform::Picture& screen = shown(menu);
        const int width = ScreenCanvas::screenWidth, height = ScreenCanvas::screenHeight;
        const int quitWidth = ScreenCanvas::fonts[2]->stringWidth(StringManager::getProperty(u"quit"));
        const int downWidth = ScreenCanvas::fonts[2]->stringWidth(StringManager::getProperty(u"down"));
        constexpr uint16_t white565 = 0xFFFF;
        // Between the quit and down labels, from the text's bottom down to the screen's bottom, no
        // pixel may be white, so no text ran into the labels' row.
        EXPECT_EQ(marked(screen, quitWidth + 1, GameMenu::helpBottom, width - downWidth - 1, height, white565), 0)
            << "nothing but the labels below the text";
        EXPECT_EQ(menu->lastDrawnLine, 0);
        KeyState::fire = true;
        handleAfterPause(menu);
        // The text line that did not fit heads the next page.
        EXPECT_EQ(menu->firstVisible, 1) << "the next page starts with the line that did not fit";
        shown(menu);
        // The next page draws more than that one line.
        EXPECT_GT(menu->lastDrawnLine, 1);
    });
}

TEST_F(Help, TappingTheTextScrollsAndTappingQuitCloses) {
    inProgram([this] {
        std::vector<std::string> paragraphs;
        for (int i = 0; i < 40; ++i) paragraphs.push_back("line " + std::to_string(i));
        GameMenuPtr menu = laidOut(paragraphs, nullptr);
        auto tapAt = [&](int x, int y) { tapMenu(menu, x, y); };
        const int width = ScreenCanvas::screenWidth, height = ScreenCanvas::screenHeight;
        // A tap in the lower half of the text scrolls on by one line.
        tapAt(width / 2, GameMenu::helpBottom - 2);
        EXPECT_EQ(menu->firstVisible, 1) << "the lower half scrolls on";
        tapAt(width / 2, GameMenu::helpTop + 2);
        EXPECT_EQ(menu->firstVisible, 0) << "the upper half scrolls back";
        // Scrolling back stops at the first line.
        tapAt(width / 2, GameMenu::helpTop + 2);
        EXPECT_EQ(menu->firstVisible, 0);
        EXPECT_FALSE(menu->closeRequested);
        // A tap at the bottom left, where the quit label is, closes the help.
        tapAt(3, height - 2);
        EXPECT_TRUE(menu->closeRequested);
    });
}

TEST(ScrollThumb, StaysInsideItsTrack) {
    struct Case {
        int track, lines, visible, first;
        int offset, length;
    } cases[] = {
        {100, 40, 10, 0, 0, 25},    // the first page
        {100, 40, 10, 30, 74, 25},  // the last page: the thumb's frame ends on the track's last row
        {100, 4, 10, 0, 0, 99},     // fewer lines than fit: the thumb fills the track
        {100, 40, 10, 60, 74, 25},  // scrolled past the end by a game
        {100, 10, 10, 0, 0, 99},
    };
    for (const Case& c : cases) {
        GameMenu::Thumb thumb = GameMenu::scrollThumb(c.track, c.lines, c.visible, c.first);
        EXPECT_EQ(thumb.offset, c.offset) << c.lines << " lines from " << c.first;
        EXPECT_EQ(thumb.length, c.length) << c.lines << " lines from " << c.first;
        // The thumb's frame takes one row past its length, and that row must still lie on the
        // track.
        EXPECT_LE(thumb.offset + thumb.length + 1, c.track);
    }
}
