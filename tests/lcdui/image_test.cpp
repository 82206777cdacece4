/*
 * Tests how pictures are made and loaded: from a loose file beside the program, from an entry in
 * an opened archive under the folder named by the image.path property, by transforming another
 * picture, from ARGB data, or blank. The Images fixture packs PNG files made on the fly into an
 * archive and installs an idle program whose properties the tests change between calls. Pixels are
 * checked in their stored 16-bit form through the surface and as 32-bit ARGB through getRGB.
 * Failures are checked by exception type and by the exact message a user reads, covering pictures
 * too large on their own and pictures refused because the pixels held at once would pass the
 * shared budget.
 */
#include <functional>
#include <string>
#include <vector>
#include "archive_fixture.h"
#include "d7zipinputstream.h"
#include "ddamageddataexception.h"
#include "dexception.h"
#include "dgraphics.h"
#include "dimage.h"
#include "dioexception.h"
#include "idle_midlet.h"
#include "image_makers.h"
#include "pixelbudget.h"
#include "platform.h"
#include "rendersurface.h"

using dfc::io::DDamagedDataException;
using dfc::io::DDamagedDataExceptionPtr;
using dfc::io::DIOExceptionPtr;
using dfc::lang::DArrayIndexOutOfBoundsExceptionPtr;
using dfc::lang::DExceptionPtr;
using dfc::lang::DIllegalArgumentExceptionPtr;
using dfc::lang::DintArray;
using dfc::lang::DintArrayPtr;
using dfc::lang::DNullPointerExceptionPtr;
using dfc::lang::DOutOfMemoryException;
using dfc::lang::DStringPtr;
using dfc::microedition::lcdui::DImage;
using dfc::microedition::lcdui::DImagePtr;
using Rows = std::vector<std::vector<uint16_t>>;

namespace {

// Colours in 16-bit 5-6-5 form: red fills the top five bits, green the middle six and blue the low
// five.
constexpr uint16_t red = 0xF800, green = 0x07E0, blue = 0x001F;

// Six different pixels in two columns and three rows: a b / c d / e f.
const Rows sixPixels = {{0x0001, 0x0002}, {0x0040, 0x0080}, {0x0800, 0x1000}};
// Each of the six pixels sets a different single bit, so any pixel a transform puts in the wrong
// place shows as a mismatch; the letters name them in the transform cases.
constexpr uint16_t a = 0x0001, b = 0x0002, c = 0x0040, d = 0x0080, e = 0x0800, f = 0x1000;

class Images : public ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        // The program is made after the archive fixture is ready, and TearDown drops it before
        // that fixture tears down, the reverse order.
        application = new IdleMidlet();
    }
    void TearDown() override {
        application = nullptr;
        ArchiveTest::TearDown();
    }

    // A PNG file of the rows, as bytes.
    std::string png(const Rows& rows) {
        // Width comes from the first row and height from the row count, so rows must be non-empty
        // and equal in length; pixels are appended row after row.
        platform::Picture picture{int(rows[0].size()), int(rows.size()), {}};
        for (const auto& row : rows) picture.pixels.insert(picture.pixels.end(), row.begin(), row.end());
        // Each call overwrites the same made.png in the test folder and returns its bytes.
        EXPECT_TRUE(platform::savePng(picture, folder.file("made.png")));
        return folder.read("made.png");
    }
    std::string png(uint16_t colour) { return png(Rows{{colour}}); }
    void openArchive(const Files& files) {
        // Packs the files into game.dat and opens that archive for the createImage calls that
        // follow; one test later closes it with closeArchive.
        pack("game.dat", files);
        dfc::io::D7zipInputStream::openArchive(u"game.dat", u"");
    }

    static Rows rowsOf(const DImagePtr& image) {
        Rows rows(size_t(image->getHeight()), std::vector<uint16_t>(size_t(image->getWidth())));
        for (int y = 0; y < image->getHeight(); ++y)
            for (int x = 0; x < image->getWidth(); ++x) rows[y][x] = image->getSurface()->getPixel(x, y);
        return rows;
    }
    static std::vector<uint32_t> argbOf(const DImagePtr& image) {
        int n = image->getWidth() * image->getHeight();
        DintArrayPtr out = new DintArray(n);
        // Offset 0 with a scan length equal to the width packs the rows one after another into
        // width × height ints.
        image->getRGB(out, 0, image->getWidth(), 0, 0, image->getWidth(), image->getHeight());
        return std::vector<uint32_t>(out->data, out->data + n);
    }

    // Held as a plain object pointer that midlet() casts back, so it is valid only between SetUp
    // and TearDown.
    dfc::lang::DObjectPtr application;
    IdleMidlet& midlet() const { return *static_cast<IdleMidlet*>(application.get()); }
};

}  // namespace

// The loose file is written after the archive is opened and still wins. Once it is removed, the
// same name falls back to the archive's blue entry. The loaded picture also carries the colour key
// 0xF81F.
TEST_F(Images, LooseFileComesBeforeTheArchiveEntry) {
    openArchive({{"pics/ball.png", png(blue)}});
    folder.write("pics/ball.png", png(red));
    DImagePtr loose = DImage::createImage(u"/pics/ball.png");
    EXPECT_EQ(rowsOf(loose), (Rows{{red}}));
    EXPECT_EQ(loose->getSurface()->getColourKey(), 0xF81F);

    std::remove(folder.file("pics/ball.png").c_str());
    EXPECT_EQ(rowsOf(DImage::createImage(u"/pics/ball.png")), (Rows{{blue}}));
}

// With no image.path property, or an empty one, "/logo.png" is the archive's root entry; with
// "/ppc" the same name reads ppc/logo.png.
TEST_F(Images, ArchiveEntriesLieUnderTheImagePath) {
    openArchive({{"logo.png", png(red)}, {"ppc/logo.png", png(green)}});
    EXPECT_EQ(rowsOf(DImage::createImage(u"/logo.png")), (Rows{{red}})) << "no image folder";
    midlet().properties[u"image.path"] = u"";
    EXPECT_EQ(rowsOf(DImage::createImage(u"/logo.png")), (Rows{{red}}));
    midlet().properties[u"image.path"] = u"/ppc";
    EXPECT_EQ(rowsOf(DImage::createImage(u"/logo.png")), (Rows{{green}}));
}

TEST_F(Images, NamesThatGiveNoPictureThrow) {
    std::string picture = png(sixPixels);
    // The cut entry is the first half of a valid six-pixel PNG.
    openArchive({{"text.png", "not a picture"}, {"cut.png", picture.substr(0, picture.size() / 2)}});
    // A missing entry, bytes that are no picture and a truncated PNG are all refused as IO
    // exceptions, and a null name as a null pointer.
    EXPECT_THROW(DImage::createImage(u"/missing.png"), DIOExceptionPtr);
    EXPECT_THROW(DImage::createImage(u"/text.png"), DIOExceptionPtr);
    EXPECT_THROW(DImage::createImage(u"/cut.png"), DIOExceptionPtr);
    EXPECT_THROW(DImage::createImage(DStringPtr()), DNullPointerExceptionPtr);
}

// The exception's message is the one line a user reads: the entry as the archive lists it, under
// the image folder, and what is wrong with it; a missing entry names the archive by its path.
TEST_F(Images, APictureThatCannotBeReadIsNamedByItsEntry) {
    // A valid 1 x 1 grey PNG whose header is made to declare 4097 x 4096 = 16,781,312 pixels, just
    // over the 16,777,216 (4096 x 4096) one picture may have; the JPEG declares 65000 x 300 =
    // 19,500,000.
    std::vector<uint8_t> large(encodePng({1, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{0}}, {}, {}}));
    declarePngSize(large, 4097, 4096);
    std::vector<uint8_t> wide = encodeJpeg(8, 8, 1, std::vector<uint8_t>(64, 0));
    declareJpegSize(wide, 65000, 300);
    // At exactly 4096 x 4096 the picture passes the per-picture check, so its refusal comes from
    // the shared budget instead; at 1024 x 1024 both checks pass, and decoding then finds no pixel
    // data.
    std::vector<uint8_t> budget(large);
    declarePngSize(budget, 4096, 4096);
    std::vector<uint8_t> limit(large);
    declarePngSize(limit, 1024, 1024);
    openArchive({{"ppc/text.png", "not a picture"},
                 {"ppc/large.png", std::string(large.begin(), large.end())},
                 {"ppc/wide.jpg", std::string(wide.begin(), wide.end())},
                 {"ppc/budget.png", std::string(budget.begin(), budget.end())},
                 {"ppc/limit.png", std::string(limit.begin(), limit.end())}});
    midlet().properties[u"image.path"] = u"/ppc";
    const std::string damaged = "it is no PNG or JPEG picture that decodes";
    const std::string pastBudget =
        " pixels would pass the " + std::to_string(PixelBudget::limit) + " pixels that pictures may hold at once";
    const struct {
        const char16_t* name;
        std::string message;
    } cases[] = {
        {u"/text.png", "the picture ppc/text.png is damaged: " + damaged},
        {u"/missing.png", "cannot open the picture /missing.png: the data archive " + folder.file("game.dat") +
                              " has no readable entry ppc/missing.png and there is no such file beside the program"},
        {u"/large.png",
         "the picture ppc/large.png is too large: 4097 x 4096 pixels, more than the 16777216 a picture may have"},
        {u"/wide.jpg",
         "the picture ppc/wide.jpg is too large: 65000 x 300 pixels, more than the 16777216 a picture may have"},
        {u"/budget.png", "the picture ppc/budget.png is too large: 4096 x 4096" + pastBudget},
        // Within the limit, but with no pixel data behind its size.
        {u"/limit.png", "the picture ppc/limit.png is damaged: " + damaged},
    };
    // Any exception other than damaged data escapes the loop and fails the test. Entries are named
    // as the archive lists them, under ppc/, while the missing one is named as it was asked for.
    for (const auto& c : cases) {
        try {
            DImage::createImage(c.name);
            ADD_FAILURE() << c.message;
        } catch (DDamagedDataExceptionPtr& e) {
            EXPECT_EQ(platform::narrow(e->getMessage()->chars()), c.message);
        }
    }
    // With the archive closed, the same name has nowhere to be read from, and the message says no
    // archive is open instead of naming one.
    dfc::io::D7zipInputStream::closeArchive();
    try {
        DImage::createImage(u"/text.png");
        ADD_FAILURE() << "read with no archive open";
    } catch (DDamagedDataExceptionPtr& e) {
        EXPECT_EQ(platform::narrow(e->getMessage()->chars()),
                  "cannot open the picture /text.png: no data archive is open to hold ppc/text.png and there is no "
                  "such file beside the program");
    }
}

// Pictures each of an allowed size, read or made, are refused in a line that names them once
// those held leave too little room; what a picture held is free again once it goes.
TEST_F(Images, PicturesHeldAtOnceStayWithinTheBudget) {
    openArchive({{"six.png", png(sixPixels)}});
    const std::string budget =
        "would pass the " + std::to_string(PixelBudget::limit) + " pixels that pictures may hold at once";
    // Room left for five pixels.
    const int width = 1024, room = int(PixelBudget::room()), restWidth = width + room % width - 5;
    DImagePtr most = DImage::createImage(width, room / width - 1);
    DImagePtr rest = DImage::createImage(restWidth, 1);
    // A picture read is too large for the data it came from; one made is memory the program lacks.
    const struct {
        // Each case asks for more than five pixels: 6 for the 2 x 3 and 3 x 2 pictures, and
        // restWidth for the mirrored copy of rest.
        std::function<DImagePtr()> make;
        std::string told;
    } cases[] = {
        {[] { return DImage::createImage(u"/six.png"); },
         "damaged data: the picture six.png is too large: 2 x 3 pixels " + budget},
        {[] { return DImage::createImage(3, 2); },
         "memory: the memory ran out for a picture of 3 x 2 pixels, which " + budget},
        {[&rest] { return DImage::createImage(rest, DImage::TRANS_MIRROR); },
         "memory: the memory ran out for a picture of " + std::to_string(restWidth) + " x 1 pixels, which " + budget},
        {[] { return DImage::createRGBImage(new DintArray(6), 2, 3, false); },
         "memory: the memory ran out for a picture of 2 x 3 pixels, which " + budget},
    };
    for (const auto& c : cases) {
        try {
            c.make();
            ADD_FAILURE() << c.told;
        } catch (DExceptionPtr& e) {
            // The prefix records which exception type was thrown, so each case checks both the
            // kind and the message in one comparison.
            const char* kind = dynamic_cast<DDamagedDataException*>(e.get())   ? "damaged data: "
                               : dynamic_cast<DOutOfMemoryException*>(e.get()) ? "memory: "
                                                                               : "other: ";
            EXPECT_EQ(kind + platform::narrow(e->getMessage()->chars()), c.told);
        }
    }
    // Five pixels fit exactly, and this picture is dropped at once, so its room is free again.
    EXPECT_TRUE(DImage::createImage(5, 1));
    // Releasing most frees its pixels, after which every case, including the mirrored copy of
    // rest, must succeed.
    most = nullptr;
    for (const auto& c : cases) EXPECT_TRUE(c.make()) << c.told;
}

TEST_F(Images, TransformsMirrorAndTurnTheSixPixels) {
    openArchive({{"six.png", png(sixPixels)}});
    DImagePtr source = DImage::createImage(u"/six.png");
    ASSERT_EQ(rowsOf(source), sixPixels);
    struct Case {
        int transform;
        Rows rows;
    };
    // Transforms 5 and 6 swap width and height, so the source two wide and three high becomes
    // three wide and two high.
    const Case cases[] = {
        {0, {{a, b}, {c, d}, {e, f}}},
        {2, {{b, a}, {d, c}, {f, e}}},  // mirrored
        {3, {{f, e}, {d, c}, {b, a}}},  // half a turn
        {5, {{e, c, a}, {f, d, b}}},    // a quarter turn clockwise
        {6, {{b, d, f}, {a, c, e}}},    // a quarter turn counter-clockwise
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.transform);
        DImagePtr copy = DImage::createImage(source, t.transform);
        EXPECT_EQ(rowsOf(copy), t.rows);
        // The copy keeps the colour key of the loaded picture.
        EXPECT_EQ(copy->getSurface()->getColourKey(), 0xF81F);
        // Loading by name with a transform must give the same rows as transforming the loaded
        // picture.
        EXPECT_EQ(rowsOf(DImage::createImage(DStringPtr(u"/six.png"), t.transform)), t.rows);
    }
    EXPECT_EQ(rowsOf(source), sixPixels) << "the source stays as it was";
    // Of the values tried, only 0, 2, 3, 5 and 6 are accepted; 1, 4, 7, 8 and -1 are refused on
    // both the picture and the name path.
    for (int unsupported : {1, 4, 7, 8, -1}) {
        EXPECT_THROW(DImage::createImage(source, unsupported), DIllegalArgumentExceptionPtr);
        EXPECT_THROW(DImage::createImage(DStringPtr(u"/six.png"), unsupported), DIllegalArgumentExceptionPtr);
    }
    EXPECT_THROW(DImage::createImage(DImagePtr(), 0), DNullPointerExceptionPtr);
}

TEST_F(Images, RgbDataRoundTripsThroughTheColourKey) {
    DintArrayPtr argb = new DintArray(6, int(0x80FF0000), int(0xFFFF0000), int(0xFFFF00FF), int(0xFFFFFFFF),
                                      int(0x00000000), int(0xFF0000FF));
    // With alpha processed, the half-alpha red, the fully transparent black and the opaque
    // 0xFFFF00FF all become the key 0xF81F, the last because it converts to the key's own colour;
    // opaque red, white and blue keep their 16-bit values.
    DImagePtr keyed = DImage::createRGBImage(argb, 3, 2, true);
    EXPECT_EQ(rowsOf(keyed), (Rows{{0xF81F, red, 0xF81F}, {0xFFFF, 0xF81F, blue}}));
    // Read back, key pixels are 0 and every other channel loses its low bits: a full red channel
    // becomes 0xF8 (five bits shifted left by three), and white becomes 0xF8FCF8.
    EXPECT_EQ(argbOf(keyed), (std::vector<uint32_t>{0, 0xFFF80000, 0, 0xFFF8FCF8, 0, 0xFF0000F8}));

    // Without alpha processing the alpha byte is ignored: half-alpha red reads back as opaque red
    // and zero becomes opaque black, but a pixel that converts to the key colour still reads back
    // as 0.
    DImagePtr opaque = DImage::createRGBImage(argb, 3, 2, false);
    EXPECT_EQ(argbOf(opaque), (std::vector<uint32_t>{0xFFF80000, 0xFFF80000, 0, 0xFFF8FCF8, 0xFF000000, 0xFF0000F8}));

    EXPECT_THROW(DImage::createRGBImage(nullptr, 1, 1, false), DNullPointerExceptionPtr);
    EXPECT_THROW(DImage::createRGBImage(argb, 0, 2, false), DIllegalArgumentExceptionPtr);
    EXPECT_THROW(DImage::createRGBImage(argb, 3, 0, false), DIllegalArgumentExceptionPtr);
    // A 4 x 2 picture needs 8 values from an array of 6.
    EXPECT_THROW(DImage::createRGBImage(argb, 4, 2, false), DArrayIndexOutOfBoundsExceptionPtr);
}

TEST_F(Images, BlankImagesAreWhiteAndTakeDrawing) {
    DImagePtr blank = DImage::createImage(3, 2);
    // White 0xFFFF reads back as 0xFFF8FCF8 once each channel is widened.
    EXPECT_EQ(argbOf(blank), std::vector<uint32_t>(6, 0xFFF8FCF8));
    EXPECT_EQ(blank->getSurface()->getColourKey(), 0xF81F);
    auto g = blank->getGraphics();
    g->setColor(0xFF0000);
    // A fill of zero width and height at (1, 0) still colours that one pixel red (0xF800) and
    // nothing else.
    g->fillRect(1, 0, 0, 0);
    EXPECT_EQ(rowsOf(blank), (Rows{{0xFFFF, red, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF}}));
    EXPECT_THROW(DImage::createImage(0, 2), DIllegalArgumentExceptionPtr);
    EXPECT_THROW(DImage::createImage(2, -1), DIllegalArgumentExceptionPtr);
}

TEST_F(Images, GetRgbPlacesRowsByScanLengthAndChecksItsRanges) {
    DImagePtr blank = DImage::createImage(3, 2);
    DintArrayPtr out = new DintArray(10);
    // With offset 1 and scan length 4, the two pixels of row 0 from x = 1 go to indices 1 and 2,
    // and those of row 1 to 1 + 4 = 5 and 6; every other index stays 0.
    blank->getRGB(out, 1, 4, 1, 0, 2, 2);
    EXPECT_EQ(
        std::vector<int32_t>(out->data, out->data + 10),
        (std::vector<int32_t>{0, int(0xFFF8FCF8), int(0xFFF8FCF8), 0, 0, int(0xFFF8FCF8), int(0xFFF8FCF8), 0, 0, 0}));
    EXPECT_THROW(blank->getRGB(out, 0, 3, -1, 0, 1, 1), DIllegalArgumentExceptionPtr);
    EXPECT_THROW(blank->getRGB(out, 0, 3, 0, -1, 1, 1), DIllegalArgumentExceptionPtr);
    // x + width = 1 + 3 passes the width of 3, and in the next check y + height = 1 + 2 passes the
    // height of 2; both are refused as illegal arguments, as are a negative x and y.
    EXPECT_THROW(blank->getRGB(out, 0, 3, 1, 0, 3, 1), DIllegalArgumentExceptionPtr);
    EXPECT_THROW(blank->getRGB(out, 0, 3, 0, 1, 1, 2), DIllegalArgumentExceptionPtr);
    // Six pixels do not fit an array of five, which is an index error rather than an argument
    // error.
    EXPECT_THROW(blank->getRGB(new DintArray(5), 0, 3, 0, 0, 3, 2), DArrayIndexOutOfBoundsExceptionPtr);
    // A scan length of 0x40000000 puts row 1 far past the end of the ten-int array, which is also
    // refused as an index error.
    EXPECT_THROW(blank->getRGB(out, 0, 0x40000000, 0, 0, 3, 2), DArrayIndexOutOfBoundsExceptionPtr);
}
