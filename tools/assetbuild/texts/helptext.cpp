/*
 * Turns a help text source into checked paragraphs and back. The constructor decodes the source as
 * the game reads a text and splits it at line feeds into paragraphs. It checks each paragraph's
 * characters against the font and its picture references against the picture count, then lays the
 * joined text out to refuse text that overflows the page. encode writes the paragraphs as
 * consecutive length-prefixed modified-UTF-8 strings, which decode reads back as UTF-16
 * paragraphs.
 */
#include "helptext.h"
#include "core/builderror.h"
#include "gamelib/helpbox.h"
#include "gamelib/helplines.h"
#include "utf8.h"

namespace assets {

namespace {

bool isPictureLine(const std::u32string& paragraph) {
    // Needs '%' and at least one character after it, each one a decimal digit: "%3" and "%12"
    // qualify, "%" and "%3a" do not.
    if (paragraph.size() < 2 || paragraph[0] != U'%') return false;
    for (size_t i = 1; i < paragraph.size(); ++i)
        if (paragraph[i] < U'0' || paragraph[i] > U'9') return false;
    return true;
}

void checkParagraph(const std::u32string& paragraph, const Place& place, const FontMetrics& font, int pictures) {
    if (isPictureLine(paragraph)) {
        std::string digits;
        for (size_t i = 1; i < paragraph.size(); ++i) digits += char(paragraph[i]);
        // Five or more digits are refused before std::stoi sees them, so it cannot overflow. With
        // pictures 10, "%12" is refused and "%9" passes; a negative count skips the test.
        if (pictures >= 0 && (digits.size() > 4 || std::stoi(digits) >= pictures))
            throw BuildError(place,
                             "picture %" + digits + " does not exist; the game gives " + std::to_string(pictures));
        return;
    }
    for (size_t i = 0; i < paragraph.size(); ++i) {
        char32_t ch = paragraph[i];
        bool wordStart = i == 0 || paragraph[i - 1] == U' ';
        // A '%' inside a word passes. One at the paragraph's start or after a space is refused,
        // naming the word up to the next space or the paragraph's end.
        if (ch == U'%' && wordStart) {
            size_t end = paragraph.find(U' ', i);
            std::u32string word = paragraph.substr(i, end == std::u32string::npos ? end : end - i);
            std::string shown;
            for (char32_t w : word) shown += encodeUtf8(w);
            throw BuildError(place, "word \"" + shown + "\" starts with '%'; a broken line beginning with it would "
                                                       "show a picture");
        }
        // Spaces need no glyph; every other character must be in the font.
        if (ch != U' ' && !font.has(ch))
            throw BuildError(place, "\"" + encodeUtf8(ch) + "\" is not in the help text's font");
    }
}

}  // namespace

HelpText::HelpText(const std::string& source, const Place& place, const FontMetrics& font, int pictures)
    : where(place) {
    std::u32string text = decodeUtf8(textAsUtf8(source), place);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        std::u32string paragraph = text.substr(start, end - start);
        // Dropping a trailing CR makes CR LF and LF sources give the same paragraphs.
        if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.pop_back();
        paragraphs.push_back(paragraph);
        start = end + 1;
    }
    while (!paragraphs.empty() && paragraphs.back().empty()) paragraphs.pop_back();
    std::u32string joined;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        // Errors name the paragraph's 1-based source line through place.at.
        checkParagraph(paragraphs[i], place.at(int(i) + 1), font, pictures);
        joined += (i == 0 ? U"" : U"\n") + paragraphs[i];
    }
    // Only the narrowest screen is laid out, and its line count must not exceed maxLines.
    int lines = layoutLines(toUtf16(joined), font, narrowestScreen);
    if (lines > maxLines)
        throw BuildError(place, "the help text makes " + std::to_string(lines) + " lines on a screen " +
                                    std::to_string(narrowestScreen) + " pixels wide; the help page holds " +
                                    std::to_string(maxLines));
}

std::string HelpText::encode() const {
    std::string bytes;
    for (size_t i = 0; i < paragraphs.size(); ++i) bytes += encodeModifiedUtf8(paragraphs[i], where.at(int(i) + 1));
    return bytes;
}

int HelpText::layoutLines(std::u16string_view text, const FontMetrics& font, int screenWidth) {
    const int32_t maxWidth = HelpBox::textWidth(screenWidth, HelpBox::boxX(screenWidth));
    int count = 0;
    // Counts the calls HelpLines makes to its second callback and ignores the two positions
    // passed. The per-line character limit comes from the width of 'W'.
    HelpLines breaking(
        text, [&](char16_t c) { return font.charWidth(c); }, [&](int32_t, int32_t) { ++count; },
        HelpBox::charsPerLine(maxWidth, font.charWidth(U'W')), maxWidth);
    breaking.breakText();
    return count;
}

bool HelpText::decode(const std::string& bytes, std::vector<std::u16string>& paragraphs) {
    paragraphs.clear();
    size_t offset = 0;
    std::u16string text;
    while (offset < bytes.size()) {
        // On false, paragraphs keeps the strings read before the bad one. Empty bytes give true
        // and no paragraphs.
        if (!decodeModifiedUtf8(bytes, offset, text)) return false;
        paragraphs.push_back(text);
    }
    return true;
}

}  // namespace assets
