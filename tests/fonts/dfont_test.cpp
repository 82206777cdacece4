/*
 * Tests which characters the device font carries, either from the big-endian unit list in
 * charset.dat or, with no list or an empty one, from 0 to 254. It also checks fonts cached by
 * face, style and size, the pinned heights, baselines, widths and glyph ink, and text measuring
 * with its range checks. Every test runs in the app folder that AppFolderTest provides, with the
 * pinned fonts expected. TearDown empties DFont::cache, so each test builds its fonts anew from
 * the charset.dat it wrote and never gets a font left by an earlier test.
 */
#include <string>
#include <vector>
#include "app_folder_test.h"
#include "ce.h"
#include "dexception.h"
#include "dfont.h"
#include "gameengine.h"
#include "idle_midlet.h"
#include "pinned_fonts.h"
#include "platform.h"

using dfc::lang::DcharArray;
using dfc::lang::DIndexOutOfBoundsExceptionPtr;
using dfc::lang::DNullPointerExceptionPtr;
using dfc::microedition::lcdui::DFont;
using dfc::microedition::lcdui::DFontPtr;

namespace {

class DeviceFont : public AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        expectPinnedFonts();
    }
    void TearDown() override {
        DFont::cache = nullptr;
        AppFolderTest::TearDown();
    }

    // Draws the glyph as text rows from top to bottom, with '#' wherever ink(r, c) holds.
    static std::vector<std::string> picture(const DFont::Glyph& glyph) {
        std::vector<std::string> rows;
        for (int r = 0; r < glyph.rows; ++r) {
            std::string row;
            for (int c = 0; c < glyph.width; ++c) row += glyph.ink(r, c) ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    // Counts only the bytes of bits that are exactly 0xFF, so a pixel with partial ink adds
    // nothing to the count.
    static int ink(const DFont::Glyph& glyph) {
        int n = 0;
        for (uint8_t b : glyph.bits) n += b == 0xFF;
        return n;
    }
};

}  // namespace

TEST_F(DeviceFont, WithoutACharacterListTheFontCarries0To254) {
    DFontPtr font = DFont::getDefaultFont();
    EXPECT_NE(font->glyphOf(0), nullptr);
    EXPECT_GT(font->charWidth(u'\u00FE'), 0);
    EXPECT_EQ(font->glyphOf(u'\u00FF'), nullptr);
    EXPECT_EQ(font->charWidth(u'\u00FF'), 0);
    EXPECT_EQ(font->charWidth(u'\u20AC'), 0);
}

TEST_F(DeviceFont, CharacterListHoldsBigEndianUnitsAndDropsAnOddByte) {
    // These seven bytes hold the units 0x0041 'A', 0x20AC and 0x0043 'C', then a lone 0x00 byte
    // that is dropped. Only the listed characters get a width, so 'B' adds 0 to stringWidth.
    folder.write("charset.dat", std::string("\x00" "A" "\x20\xAC" "\x00" "C" "\x00", 7));
    DFontPtr font = DFont::getDefaultFont();
    int a = font->charWidth(u'A'), euro = font->charWidth(u'\u20AC'), c = font->charWidth(u'C');
    EXPECT_GT(a, 0);
    EXPECT_GT(euro, 0);
    EXPECT_GT(c, 0);
    EXPECT_EQ(font->charWidth(u'B'), 0);
    EXPECT_EQ(font->stringWidth(u"A\u20ACBC"), a + euro + c);
    EXPECT_EQ(font->glyphOf(0), nullptr) << "the odd last byte makes no character";
}

// A read may cost much on a slow folder: the list of the shipped size comes in one.
TEST_F(DeviceFont, TheCharacterListIsReadInOneRead) {
    std::string list;
    // The units 0x0100 to 0x01BE make 191 units in 382 bytes.
    for (char16_t unit = u'\u0100'; unit < u'\u01BF'; ++unit) list += {char(unit >> 8), char(unit & 0xFF)};
    folder.write("charset.dat", list);
    // The file-read counter is taken before and after building the font, so the difference counts
    // only the reads made by getDefaultFont.
    const int before = platform::fileReads();
    DFontPtr font = DFont::getDefaultFont();
    EXPECT_EQ(platform::fileReads() - before, 1);
    EXPECT_NE(font->glyphOf(u'\u0100'), nullptr);
    EXPECT_NE(font->glyphOf(u'\u01BE'), nullptr);
    // A listed character set replaces the default range rather than adding to it, so 'A' is
    // missing.
    EXPECT_EQ(font->glyphOf(u'A'), nullptr);
}

TEST_F(DeviceFont, EmptyCharacterListGivesTheDefaultOne) {
    folder.write("charset.dat", "");
    DFontPtr font = DFont::getDefaultFont();
    EXPECT_GT(font->charWidth(u'A'), 0);
    EXPECT_EQ(font->charWidth(u'\u00FF'), 0);
}

TEST_F(DeviceFont, CacheAnswersTheSameFontForTheSameFaceStyleAndSize) {
    // The font of face 0, style 0, size 8 is the default font, and getFont(1) answers that same
    // object. getFont(0) matches size 0, which is a different font from size 8.
    DFontPtr small = DFont::getFont(0, 0, 8);
    EXPECT_EQ(DFont::getFont(0, 0, 8).get(), small.get());
    EXPECT_EQ(DFont::getDefaultFont().get(), small.get());
    EXPECT_EQ(DFont::getFont(1).get(), small.get());
    EXPECT_EQ(DFont::getFont(0).get(), DFont::getFont(0, 0, 0).get());
    EXPECT_NE(DFont::getFont(0).get(), small.get());
    EXPECT_NE(DFont::getFont(0, 1, 8).get(), small.get());
}

TEST_F(DeviceFont, SizesStylesAndFacesGiveThePinnedMetrics) {
    struct Case {
        int face, style, size;
        int height, baseline;
        std::vector<int> widths;  // of "AgW1.i"
    };
    // Size 0 is taller than size 8, with heights 17 against 15. Faces 32 and 64 give every
    // character the same width of 7, and style 1 widens most characters.
    const Case cases[] = {
        {0, 0, 8, 15, 12, {8, 8, 11, 8, 4, 3}},   {0, 0, 0, 17, 13, {9, 9, 13, 9, 4, 3}},
        {0, 0, 16, 21, 16, {11, 10, 18, 11, 5, 5}}, {0, 0, 4, 13, 10, {7, 6, 9, 6, 3, 2}},
        {32, 0, 8, 15, 12, {7, 7, 7, 7, 7, 7}},    {64, 0, 8, 15, 12, {7, 7, 7, 7, 7, 7}},
        {0, 1, 8, 15, 12, {9, 9, 14, 8, 5, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.face) + "/" + std::to_string(c.style) + "/" + std::to_string(c.size));
        DFontPtr font = DFont::getFont(c.face, c.style, c.size);
        EXPECT_EQ(font->getHeight(), c.height);
        EXPECT_EQ(font->getBaseline(), c.baseline);
        std::vector<int> widths;
        for (char16_t ch : std::u16string(u"AgW1.i")) widths.push_back(font->charWidth(ch));
        EXPECT_EQ(widths, c.widths);
    }
}

TEST_F(DeviceFont, GlyphsHoldTheInkOfTheCharacter) {
    DFontPtr font = DFont::getDefaultFont();
    // The glyph is 15 rows tall, the default font's height, and 8 pixels wide, the width of '1'.
    const std::vector<std::string> one = {
        "........", "........", "........", ".###....", "...#....", "...#....", "...#....", "...#....",
        "...#....", "...#....", "...#....", ".#####..", "........", "........", "........",
    };
    EXPECT_EQ(picture(*font->glyphOf(u'1')), one);
    EXPECT_EQ(ink(*font->glyphOf(u' ')), 0);
    EXPECT_EQ(ink(*font->glyphOf(u'A')), 22);
    EXPECT_GT(ink(*DFont::getFont(0, 1, 8)->glyphOf(u'A')), ink(*font->glyphOf(u'A')));
}

TEST_F(DeviceFont, UnderlinedGlyphsCarryTheLineBelowTheBaseline) {
    const DFont::Glyph& plain = *DFont::getFont(0, 0, 8)->glyphOf(u'i');
    const DFont::Glyph& underlined = *DFont::getFont(0, 4, 8)->glyphOf(u'i');
    auto fullRows = [](const DFont::Glyph& g) {
        int rows = 0;
        // Row 12 is the baseline of the size 8 font, so only the rows from there down are searched
        // for a line of full ink across the whole width.
        for (int r = 12; r < g.rows; ++r) {
            bool full = true;
            for (int c = 0; c < g.width; ++c) full = full && g.ink(r, c);
            rows += full;
        }
        return rows;
    };
    EXPECT_EQ(fullRows(plain), 0);
    EXPECT_EQ(fullRows(underlined), 1);
}

// No window is in front here: the glyphs are sized from the font, never from a window.
TEST_F(DeviceFont, WideGlyphsComeWholeWithoutAForegroundWindow) {
    ASSERT_EQ(GetForegroundWindow(), nullptr);
    // At size 16 the glyph is 21 rows, the font's height. It is wider than the 18 pixels of the
    // plain W, and all of its ink is present.
    const DFont::Glyph& w = *DFont::getFont(0, 1, 16)->glyphOf(u'W');
    EXPECT_EQ(w.rows, 21);
    EXPECT_GT(w.width, 18);
    EXPECT_GT(ink(w), 60);
}

TEST_F(DeviceFont, MeasuresTextsAndRanges) {
    DFontPtr font = DFont::getDefaultFont();
    int c = font->charWidth(u'C'), d = font->charWidth(u'D'), e = font->charWidth(u'E');
    EXPECT_EQ(font->stringWidth(u""), 0);
    // A null text measures 0 here, but substringWidth and charsWidth throw on a null text.
    EXPECT_EQ(font->stringWidth(nullptr), 0);
    // The end index is clamped to the text's length and is exclusive: (2, 100) gives C, D and E,
    // and (2, 4) gives C and D. A begin equal to the length gives 0. A negative begin or end, or a
    // begin past the length, throws.
    EXPECT_EQ(font->substringWidth(u"ABCDE", 2, 100), c + d + e);
    EXPECT_EQ(font->substringWidth(u"ABCDE", 2, 4), c + d);
    EXPECT_EQ(font->substringWidth(u"ABCDE", 5, 5), 0);
    dfc::lang::DcharArrayPtr chars = new DcharArray(5, 'A', 'B', 'C', 'D', 'E');
    EXPECT_EQ(font->charsWidth(chars, 2, 100), c + d + e);

    EXPECT_THROW(font->substringWidth(u"ABCDE", -1, 2), DIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(font->substringWidth(u"ABCDE", 0, -1), DIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(font->substringWidth(u"ABCDE", 6, 7), DIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(font->charsWidth(chars, 6, 7), DIndexOutOfBoundsExceptionPtr);
    EXPECT_THROW(font->substringWidth(nullptr, 0, 1), DNullPointerExceptionPtr);
    EXPECT_THROW(font->charsWidth(nullptr, 0, 1), DNullPointerExceptionPtr);
}

TEST_F(DeviceFont, FrameShutDownDropsTheCache) {
    // The factory supplies an idle midlet so the engine can start. Building the default font fills
    // the cache, and destroy must empty it.
    GameEngine::applicationFactory = [] { return dfc::microedition::midlet::DMIDletPtr(new IdleMidlet()); };
    GameEngine engine;
    ASSERT_TRUE(engine.startMidlet());
    DFont::getDefaultFont();
    ASSERT_TRUE(DFont::cache);
    engine.destroy();
    EXPECT_FALSE(DFont::cache);
}
