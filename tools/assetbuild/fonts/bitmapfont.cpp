/*
 * Builds a bitmap font from a text source. readSettings checks each setting line and the three
 * character lists. FontFace then renders each listed character, and one strip height is sized from
 * the tallest ink above and below the baseline. Each part becomes an Image strip of glyph cells
 * laid side by side, with the cell widths and characters stored in fontMetrics. A case line
 * affects only part lines after it, because each part line is checked against the case read so
 * far.
 */
#include "bitmapfont.h"
#include <algorithm>
#include <optional>
#include <set>
#include "art/inkstyle.h"
#include "core/builderror.h"
#include "fontface.h"
#include "gamelib/lettercase.h"
#include "texts/utf8.h"

namespace assets {

namespace {

// chars and partLines are indexed by part. A partLines entry of 0 marks a part not yet given,
// because source lines start at 1.
struct Settings {
    std::string face;
    int size = 0;
    InkStyle style;
    int maxHeight = 0;
    std::array<std::u32string, 3> chars;
    std::array<int, 3> partLines{};
};

int wholeNumber(const std::string& word, const Place& place) {
    // Digits only, so signs, blanks and "" are rejected before stoi sees them.
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos)
        throw BuildError(place, "\"" + word + "\" is not a whole number");
    return std::stoi(word);
}

Settings readSettings(const SourceText& source, FontMetrics& metrics) {
    Settings settings;
    settings.style.fill = Paint(Colour{255, 255, 255});
    std::set<char32_t> seen{U' '};
    for (const SourceText::Line& line : source.lines()) {
        Place place = source.place(line.number);
        std::vector<std::string> words = tokenize(line.text, place);
        // Kept source lines are never blank, so tokenize returns at least one word here.
        const std::string& key = words[0];
        if (key == "part") {
            int part = words.size() >= 3 ? wholeNumber(words[1], place) : -1;
            if (part < 0 || part > 2) throw BuildError(place, "\"part\" takes 0, 1 or 2 and the characters");
            // The characters come from the raw line after the part number, not from the tokens, so
            // blanks and quotes among them are kept. For "part 1 AB CD", find lands on index 5,
            // and rest is " AB CD" before the leading blanks are erased.
            std::string rest = line.text.substr(line.text.find(words[1], 4) + words[1].size());
            rest.erase(0, rest.find_first_not_of(' '));
            std::u32string chars = decodeUtf8(rest, place);
            // Part 0 always starts with the blank, so FontMetrics::charWidth finds the blank's
            // width at parts[0].widths[0].
            if (part == 0) chars.insert(chars.begin(), U' ');
            for (size_t i = 0; i < chars.size(); ++i) {
                char32_t ch = chars[i];
                if (ch == U' ' && !(part == 0 && i == 0)) continue;  // blanks may group the list
                if (metrics.upperCase && LetterCase::capital(ch) != ch)
                    throw BuildError(place,
                                     "\"" + encodeUtf8(ch) + "\" is lower case; text in this font is upper-cased");
                // A character may appear only once across all three parts.
                if (ch != U' ' && !seen.insert(ch).second)
                    throw BuildError(place, "\"" + encodeUtf8(ch) + "\" is in the font twice");
                settings.chars[size_t(part)] += ch;
            }
            if (settings.chars[size_t(part)].size() > size_t(BitmapFont::maxGlyphs))
                throw BuildError(place, "part " + std::to_string(part) + " has " +
                                            std::to_string(settings.chars[size_t(part)].size()) +
                                            " glyphs; a part holds at most 127");
            settings.partLines[size_t(part)] = line.number;
            continue;
        }
        if (words.size() != 2) throw BuildError(place, "\"" + key + "\" takes one value");
        const std::string& value = words[1];
        if (key == "face") {
            settings.face = value;
        } else if (key == "size") {
            settings.size = wholeNumber(value, place);
        } else if (key == "fill") {
            settings.style.fill = Paint::parse(value, place);
        } else if (key == "outline") {
            settings.style.outline = Colour::parse(value, place);
        } else if (key == "shadow") {
            settings.style.shadow = Colour::parse(value, place);
        } else if (key == "case") {
            if (value != "upper" && value != "mixed") throw BuildError(place, "case is \"upper\" or \"mixed\"");
            metrics.upperCase = value == "upper";
        } else if (key == "spacing") {
            metrics.spacing = wholeNumber(value, place);
        } else if (key == "maxheight") {
            settings.maxHeight = wholeNumber(value, place);
        } else {
            throw BuildError(place, "unknown font setting \"" + key + "\"");
        }
    }
    if (settings.face.empty() || settings.size == 0)
        throw BuildError(source.place(0), "a font needs a face and a size");
    for (int part = 0; part < 3; ++part)
        if (settings.partLines[size_t(part)] == 0)
            throw BuildError(source.place(0), "the font has no part " + std::to_string(part));
    return settings;
}

}  // namespace

BitmapFont::BitmapFont(const SourceText& source, const std::filesystem::path& fontDir) {
    // Also sets fontMetrics.upperCase and spacing as they are read.
    Settings settings = readSettings(source, fontMetrics);
    FontFace face(fontDir, settings.face, settings.size, source.place(0));
    // The style's margin, added around each glyph's ink and above and below the whole strip.
    int pad = settings.style.margin();

    std::array<std::vector<FontFace::Glyph>, 3> glyphs;
    int above = 0, below = 0;
    for (int part = 0; part < 3; ++part) {
        Place place = source.place(settings.partLines[size_t(part)]);
        for (char32_t ch : settings.chars[size_t(part)]) {
            FontFace::Glyph glyph = face.glyph(ch, place);
            // Only glyphs with rows of ink count toward the heights, so the blank and other empty
            // glyphs do not stretch the strip.
            if (glyph.rows > 0) {
                above = std::max(above, glyph.top);
                below = std::max(below, glyph.rows - glyph.top);
            }
            glyphs[size_t(part)].push_back(glyph);
        }
    }
    // Take a tallest top of 10, a deepest drop of 3 below the baseline and pad 1. Height is then
    // 10 + 3 + 2 = 15, and the baseline row is 11.
    int height = above + below + 2 * pad, baseline = pad + above;
    // A maxheight of 0, the default, turns the limit off.
    if (settings.maxHeight > 0 && height > settings.maxHeight)
        throw BuildError(source.place(0), "the font is " + std::to_string(height) + " pixels tall; at most " +
                                              std::to_string(settings.maxHeight) + " fit where it is used");
    fontMetrics.height = height;

    for (int part = 0; part < 3; ++part) {
        Place place = source.place(settings.partLines[size_t(part)]);
        FontMetrics::Part& metrics = fontMetrics.parts[size_t(part)];
        metrics.chars = settings.chars[size_t(part)];
        struct Cell {
            int x, pen, width;
        };
        std::vector<Cell> cells;
        int total = 0;
        for (const FontFace::Glyph& glyph : glyphs[size_t(part)]) {
            bool inked = glyph.width > 0 && glyph.rows > 0;
            // A cell reaches left of the pen only as far as ink plus pad requires. It reaches
            // right to the advance or to the ink plus pad, whichever is further; pen is the pen's
            // offset inside the cell. For left -1, width 5, advance 6 and pad 1: left is -2, right
            // is max(6, 5) = 6, so the cell is 8 wide with the pen at 2.
            int left = inked ? std::min(0, glyph.left - pad) : 0;
            // A glyph without ink still gets at least one pixel, even with no advance.
            int right = inked ? std::max(glyph.advance, glyph.left + glyph.width + pad) : std::max(glyph.advance, 1);
            int width = right - left;
            // FontMetrics::encode writes each width as one byte, and this limit keeps it in range.
            if (width > 127) throw BuildError(place, "a glyph is wider than 127 pixels");
            cells.push_back({total, -left, width});
            // These widths, pads included, are what charWidth later adds per character.
            metrics.widths.push_back(width);
            total += width;
        }
        // At least one pixel wide, so a part with no glyphs still gets an image.
        Image strip(std::max(total, 1), height);
        for (size_t i = 0; i < cells.size(); ++i) {
            const FontFace::Glyph& glyph = glyphs[size_t(part)][i];
            Mask ink(cells[i].width, height);
            for (int y = 0; y < glyph.rows; ++y)
                for (int x = 0; x < glyph.width; ++x)
                    ink.add(cells[i].pen + glyph.left + x, baseline - glyph.top + y,
                            glyph.coverage[size_t(y) * glyph.width + x] / 255.0f);
            // The cell's mask is drawn into the strip at the cell's x. The box spans the strip's
            // full width and the rows between the top and bottom pads.
            settings.style.apply(strip, ink, cells[i].x, 0,
                                 Box{0, double(pad), double(strip.width()), double(height - 2 * pad)});
        }
        strips[size_t(part)] = strip;
    }
}

}  // namespace assets
