// The builder's count of a help text's lines: the lines the game's help page shows, so that a
// text the builder lets through fits the page.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/builderror.h"
#include "fonts/fontmetrics.h"
#include "gamemenu.h"
#include "helpbox.h"
#include "helplayout.h"
#include "imagefont.h"
#include "screencanvas.h"
#include "started_app.h"
#include "texts/helptext.h"
#include "texts/utf8.h"

namespace {

// The game's font as the builder describes one.
assets::FontMetrics metricsOf(ImageFont& font) {
    assets::FontMetrics metrics;
    for (int part = 0; part < font.partCount; ++part) {
        const dfc::lang::DStringPtr chars = font.charsets[part];
        for (int i = 0; i < chars->length(); ++i) {
            metrics.parts[size_t(part)].chars += char32_t(chars->charAt(i));
            metrics.parts[size_t(part)].widths.push_back(font.widths[part][i]);
        }
    }
    metrics.spacing = font.spacing;
    metrics.upperCase = font.upperCase;
    return metrics;
}

// A help text as the builder stores it: each paragraph a modified-UTF-8 string.
std::string helpFile(const std::vector<std::u32string>& paragraphs) {
    std::string bytes;
    for (const std::u32string& p : paragraphs) bytes += assets::encodeModifiedUtf8(p, assets::Place{});
    return bytes;
}

std::u32string repeated(const std::u32string& unit, int times) {
    std::u32string text;
    for (int i = 0; i < times; ++i) text += unit;
    return text;
}

class BuilderHelp : public StartedAppTest {};

}  // namespace

TEST_F(BuilderHelp, TheBuilderCountsTheLinesTheGameShows) {
    const struct {
        const char* what;
        std::vector<std::u32string> paragraphs;
    } cases[] = {
        {"prose",
         {U"Take every piece of gold in the level: the exit opens when the last one is gone. Walk through "
          U"the open door to reach the next level. Seventy-five levels wait below."}},
        // Each blank that ends a line is where the next line may break.
        {"blanks that cut", {repeated(U"iiiiiiiiii ", 30), repeated(U"Seventy-five ", 12)}},
        {"blanks after a long word", {std::u32string(40, U'm') + U"  i i i i i i i i i i i i i i i i i i i i i i i"}},
        // The blank that ends the first paragraph overflows a full line of the help font: the
        // line feed right after that cut ends the paragraph, and the next starts after it.
        {"a line feed right after a cut",
         {std::u32string(16, U'i') + U" " + std::u32string(15, U'i') + U" ", std::u32string(20, U'm')}},
        {"words without blanks",
         {std::u32string(200, U'm'), std::u32string(61, U'i'), U"m " + std::u32string(90, U'W')}},
        {"empty paragraphs", {U"", repeated(U"mmm ", 15), U"", U"", repeated(U"mmm ", 16)}},
        // A character past U+FFFF is two units of the game's strings: a line without blanks is
        // cut after as many units on both sides.
        {"characters past U+FFFF", {repeated(U"m\U0001D11E", 60)}},
    };
    inProgram([&] {
        const ImageFontPtr font = ScreenCanvas::fonts[6];
        const assets::FontMetrics metrics = metricsOf(*font);
        for (const auto& c : cases) {
            folder.write("help/test_help.txt", helpFile(c.paragraphs));
            GameMenuPtr menu = new GameMenu();
            menu->layoutText(u"/help/test_help.txt", nullptr);
            std::u32string text;
            for (size_t i = 0; i < c.paragraphs.size(); ++i) text += (i == 0 ? U"" : U"\n") + c.paragraphs[i];
            EXPECT_GT(HelpLayout::lineCount, int(c.paragraphs.size())) << c.what << ": some paragraph breaks";
            EXPECT_EQ(assets::HelpText::layoutLines(assets::toUtf16(text), metrics, ScreenCanvas::screenWidth),
                      HelpLayout::lineCount)
                << c.what;
        }
    });
}

// The builder holds a help text to the lines the game shows on the narrowest screen, counting a
// character past U+FFFF as the two units the game holds it in: a line without blanks is cut after
// as many units, so such characters make more lines than their count. One paragraph more than the
// page holds is refused, one fewer let through.
TEST_F(BuilderHelp, TheBuilderRefusesATextPastThePageCountingUnits) {
    inProgram([&] {
        ASSERT_EQ(ScreenCanvas::screenWidth, assets::HelpText::narrowestScreen);
        const ImageFontPtr font = ScreenCanvas::fonts[6];
        assets::FontMetrics metrics = metricsOf(*font);
        // The game's font lacks it and draws nothing for it; the builder wants it in the font.
        const char32_t clef = U'\U0001D11E';
        metrics.parts[0].chars += clef;
        metrics.parts[0].widths.push_back(0);
        const int32_t textWidth =
            HelpBox::textWidth(ScreenCanvas::screenWidth, HelpBox::boxX(ScreenCanvas::screenWidth));
        const int charsPerLine = HelpBox::charsPerLine(textWidth, metrics.charWidth(U'W'));
        // Clefs that fill two lines of units, then letters a line and one more.
        const std::u32string paragraph =
            std::u32string(size_t(charsPerLine), clef) + std::u32string(size_t(charsPerLine + 1), U'W');
        folder.write("help/test_help.txt", helpFile({paragraph}));
        GameMenuPtr menu = new GameMenu();
        menu->layoutText(u"/help/test_help.txt", nullptr);
        const int linesEach = HelpLayout::lineCount;
        ASSERT_EQ(linesEach, 4);
        const auto source = [&](int paragraphs) {
            std::string text;
            for (int i = 0; i < paragraphs; ++i)
                for (char32_t c : paragraph + U'\n') text += assets::encodeUtf8(c);
            return text;
        };
        const int fitting = assets::HelpText::maxLines / linesEach;
        EXPECT_NO_THROW(assets::HelpText(source(fitting), assets::Place{"help.txt"}, metrics, -1));
        try {
            assets::HelpText(source(fitting + 1), assets::Place{"help.txt"}, metrics, -1);
            ADD_FAILURE() << "let through";
        } catch (assets::BuildError& refused) {
            EXPECT_EQ(std::string(refused.what()), "help.txt: the help text makes " +
                                                       std::to_string((fitting + 1) * linesEach) +
                                                       " lines on a screen 176 pixels wide; the help page holds 250");
        }
    });
}
