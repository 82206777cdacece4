// The builder's count of a help text's lines: the lines the game's help page shows, so that a
// text the builder lets through fits the page.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "fonts/fontmetrics.h"
#include "gamemenu.h"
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
