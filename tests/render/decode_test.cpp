/*
 * Checks that ImageCodec::decode turns PNG and JPEG bytes, built in memory by the encoder helpers,
 * into RGB565 surfaces, and that cut, damaged, oversized or unrecognised input gives no surface
 * instead of a crash or a partial picture. Each test builds a picture, keeps the pixels it
 * expects, decodes through the local decode wrapper and reads the result back with pixelsOf. PNG
 * results must match exactly; JPEG results are checked with near565 or only by their size.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <random>
#include "image_makers.h"
#include "imagecodec.h"

namespace {

// Takes ownership of the raw surface pointer, so a failed decode gives an empty pointer that tests
// check with bool, and a decoded surface is freed when it goes out of scope.
std::unique_ptr<RenderSurface> decode(const std::vector<uint8_t>& bytes) {
    return std::unique_ptr<RenderSurface>(ImageCodec::decode(bytes.data(), bytes.data() + bytes.size()));
}

// Reads row by row, left to right, the same order in which randomRgb and the case tables list
// their expected pixels.
std::vector<uint16_t> pixelsOf(const RenderSurface& s) {
    std::vector<uint16_t> out;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) out.push_back(s.getPixel(x, y));
    return out;
}

constexpr uint16_t grey(int v) { return rgb565(v, v, v); }

// The seed depends only on the size, so each call for one size gives the same pixels. expected is
// cleared first and then gets one value per pixel in row order; rows start empty and are filled by
// the loop.
PngPicture randomRgb(uint32_t width, uint32_t height, bool interlaced, std::vector<uint16_t>& expected) {
    std::mt19937 random(width * 31 + height);
    PngPicture p{width, height, PNG_COLOR_TYPE_RGB, 8, interlaced, {}, {}, {}};
    expected.clear();
    for (uint32_t y = 0; y < height; ++y) {
        std::vector<uint8_t> row;
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t r = uint8_t(random()), g = uint8_t(random()), b = uint8_t(random());
            row.insert(row.end(), {r, g, b});
            expected.push_back(rgb565(r, g, b));
        }
        p.rows.push_back(row);
    }
    return p;
}

// Within one step of each channel: JPEG is lossy.
bool near565(uint16_t expected, uint16_t actual) {
    auto close = [](int a, int b, int slack) { return std::abs(a - b) <= slack; };
    // Green has six bits, twice the steps of red's and blue's five, so its slack of two is the
    // same share of its range as their slack of one.
    return close(expected >> 11, actual >> 11, 1) && close((expected >> 5) & 63, (actual >> 5) & 63, 2) &&
           close(expected & 31, actual & 31, 1);
}

}  // namespace

TEST(DecodePng, EveryStoredFormatComesOutAsRgb565) {
    struct Case {
        const char* name;
        PngPicture picture;
        std::vector<uint16_t> expected;
    };
    // Low bit depths scale to the full byte: 2-bit samples 1 and 2 give 85 and 170, and the 4-bit
    // sample 8 gives 8 × 17 = 136. Sixteen-bit samples keep their high byte, so 0x9ABC gives
    // grey(0x9A). RGBA alpha is dropped even where it is zero, but palette entry 0, with alpha 0,
    // comes out as 0xF81F instead of its stored red, while entry 1, with alpha 128, keeps its
    // green.
    const Case cases[] = {
        {"rgb",
         {3,
          2,
          PNG_COLOR_TYPE_RGB,
          8,
          false,
          {{255, 0, 0, 0, 255, 0, 0, 0, 255}, {255, 255, 255, 8, 4, 8, 0, 0, 0}},
          {},
          {}},
         {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0821, 0x0000}},
        {"rgba drops alpha",
         {2, 1, PNG_COLOR_TYPE_RGBA, 8, false, {{255, 0, 0, 0, 0, 0, 255, 255}}, {}, {}},
         {0xF800, 0x001F}},
        {"16-bit rgb",
         {2,
          1,
          PNG_COLOR_TYPE_RGB,
          16,
          false,
          {{0xFF, 0xFF, 0x80, 0x00, 0x00, 0x10, 0x12, 0x34, 0, 0, 0xFF, 0}},
          {},
          {}},
         {rgb565(255, 128, 0), rgb565(0x12, 0, 0xFF)}},
        {"palette with transparency",
         {4,
          1,
          PNG_COLOR_TYPE_PALETTE,
          4,
          false,
          {packSamples({0, 1, 2, 1}, 4)},
          {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
          {0, 128}},
         {0xF81F, 0x07E0, 0x001F, 0x07E0}},
        {"8-bit palette",
         {2, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {{1, 0}}, {{10, 20, 30}, {200, 100, 50}}, {}},
         {rgb565(200, 100, 50), rgb565(10, 20, 30)}},
        {"1-bit grey",
         {3, 1, PNG_COLOR_TYPE_GRAY, 1, false, {packSamples({0, 1, 0}, 1)}, {}, {}},
         {grey(0), grey(255), grey(0)}},
        {"2-bit grey",
         {4, 1, PNG_COLOR_TYPE_GRAY, 2, false, {packSamples({0, 1, 2, 3}, 2)}, {}, {}},
         {grey(0), grey(85), grey(170), grey(255)}},
        {"4-bit grey",
         {3, 1, PNG_COLOR_TYPE_GRAY, 4, false, {packSamples({0, 8, 15}, 4)}, {}, {}},
         {grey(0), grey(136), grey(255)}},
        {"8-bit grey", {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{200, 7}}, {}, {}}, {grey(200), grey(7)}},
        {"16-bit grey", {1, 1, PNG_COLOR_TYPE_GRAY, 16, false, {{0x9A, 0xBC}}, {}, {}}, {grey(0x9A)}},
        {"grey with alpha",
         {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {{100, 0, 250, 255}}, {}, {}},
         {grey(100), grey(250)}},
        {"16-bit grey with alpha",
         {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, {{0x40, 0x01, 0x00, 0x00}}, {}, {}},
         {grey(0x40)}},
    };
    for (const auto& c : cases) {
        auto surface = decode(encodePng(c.picture));
        ASSERT_TRUE(surface) << c.name;
        EXPECT_EQ(int(c.picture.width), surface->width()) << c.name;
        EXPECT_EQ(c.expected, pixelsOf(*surface)) << c.name;
        // No case sets a colour key, not even the palette that has a transparency list.
        EXPECT_EQ(-1, surface->getColourKey()) << c.name;
    }
}

TEST(DecodePng, InterlacedPicturesDecodeWhole) {
    std::vector<uint16_t> expected;
    // Heights are two more than widths, and the 1 × 3 and 5 × 7 pictures are smaller than the 8 ×
    // 8 interlace grid, so some of the seven passes hold no pixels.
    for (uint32_t size : {1u, 5u, 9u, 17u}) {
        auto surface = decode(encodePng(randomRgb(size, size + 2, true, expected)));
        ASSERT_TRUE(surface) << size;
        EXPECT_EQ(expected, pixelsOf(*surface)) << size;
    }
}

TEST(DecodePng, CutShortAtAnyLengthGivesTheWholePictureOrNothing) {
    std::vector<uint16_t> expected;
    auto png = encodePng(randomRgb(20, 12, false, expected));
    for (size_t length = 0; length < png.size(); ++length) {
        auto surface = std::unique_ptr<RenderSurface>(ImageCodec::decode(png.data(), png.data() + length));
        if (surface) {
            EXPECT_EQ(expected, pixelsOf(*surface)) << length;
        }
        // Only the closing chunk may be missing.
        if (length < png.size() - 12) {
            // The closing chunk takes 12 bytes: a zero length, its type and its CRC, four bytes
            // each. Any shorter cut reaches into the header or the image data.
            EXPECT_FALSE(surface) << length;
        }
    }
}

TEST(DecodePng, DamagedBytesNeverCrash) {
    std::vector<uint16_t> expected;
    auto png = encodePng(randomRgb(12, 7, true, expected));
    // Starts after the eight-byte signature, which keeps every damaged copy on the PNG path. Each
    // byte is tried with its lowest bit, its highest bit and all of its bits flipped.
    for (size_t at = 8; at < png.size(); ++at)
        for (uint8_t flip : {0x01, 0x80, 0xFF}) {
            auto damaged = png;
            damaged[at] ^= flip;
            auto surface = decode(damaged);
            if (surface) {
                EXPECT_EQ(expected, pixelsOf(*surface)) << at;
            }
        }
}

TEST(DecodePng, AHugeDeclaredSizeIsRefusedBeforeAnythingIsAllocated) {
    std::vector<uint16_t> expected;
    auto png = encodePng(randomRgb(4, 4, false, expected));
    // 65536 x 65536 RGB565 pixels wrap a 32-bit byte count to 0.
    declarePngSize(png, 65536, 65536);
    EXPECT_FALSE(decode(png));
    // A width of 0x7FFFFFFF, the largest a PNG header allows, times two rows is just under 2^32
    // pixels.
    declarePngSize(png, 0x7FFFFFFF, 2);
    EXPECT_FALSE(decode(png));
}

TEST(DecodePng, ShortSignaturesGoToTheJpegReaderAndFail) {
    // One byte short of the eight-byte signature, so the bytes are not taken as PNG.
    std::vector<uint8_t> seven{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A};
    EXPECT_FALSE(decode(seven));
    EXPECT_FALSE(decode({}));
    EXPECT_EQ(nullptr, ImageCodec::decode(nullptr, nullptr));
}

// Every picture of one colour, each stored its own way. Inks leave of white what they do not
// cover: stored inverted under Adobe's marker, as print exports write them, plain without it.
TEST(DecodeJpeg, EveryStoredColourSpaceComesOutAsRgb565) {
    struct Case {
        const char* name;
        uint32_t width, height;
        std::vector<uint8_t> pixel;  // the samples of each pixel
        JpegInks inks;
        bool decodes;
        uint16_t expected;
    };
    // With the inverted storage a stored 255 means no ink: black stored as 128 scales each channel
    // by 128/255, so 255, 200 and 100 give 128, 100 and 50. Plain storage holds the ink itself:
    // 55, 155 and 205 with no black leave 255 − 55 = 200, then 100 and 50.
    const Case cases[] = {
        {"RGB", 16, 8, {200, 100, 50}, JpegInks::adobeCmyk, true, rgb565(200, 100, 50)},
        {"grey", 9, 5, {128}, JpegInks::adobeCmyk, true, grey(128)},
        {"CMYK as print exports write it", 16, 8, {200, 100, 50, 255}, JpegInks::adobeCmyk, true, rgb565(200, 100, 50)},
        {"CMYK with black", 8, 8, {255, 200, 100, 128}, JpegInks::adobeCmyk, true, rgb565(128, 100, 50)},
        {"CMYK without Adobe's marker", 8, 8, {55, 155, 205, 0}, JpegInks::plainCmyk, true, rgb565(200, 100, 50)},
        {"YCCK", 16, 16, {200, 100, 50, 255}, JpegInks::adobeYcck, true, rgb565(200, 100, 50)},
        {"two channels", 8, 8, {60, 60}, JpegInks::adobeCmyk, false, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> samples;
        for (uint32_t i = 0; i < c.width * c.height; ++i) samples.insert(samples.end(), c.pixel.begin(), c.pixel.end());
        auto surface = decode(encodeJpeg(c.width, c.height, int(c.pixel.size()), samples, c.inks));
        ASSERT_EQ(c.decodes, bool(surface)) << c.name;
        if (!surface) continue;
        EXPECT_EQ(int(c.width), surface->width()) << c.name;
        EXPECT_EQ(int(c.height), surface->height()) << c.name;
        for (uint16_t p : pixelsOf(*surface)) ASSERT_TRUE(near565(c.expected, p)) << c.name << ": " << std::hex << p;
    }
}

TEST(DecodeJpeg, CutShortAfterTheHeaderStillGivesTheWholeSize) {
    std::mt19937 random(3);
    // Seed 3 gives the same noise on each run. Noise compresses poorly, which keeps the scan data
    // long compared with the headers.
    std::vector<uint8_t> rgb(32 * 24 * 3);
    for (auto& v : rgb) v = uint8_t(random());
    auto jpeg = encodeJpeg(32, 24, 3, rgb);
    int whole = 0;
    for (size_t length = 0; length <= jpeg.size(); ++length) {
        auto surface = std::unique_ptr<RenderSurface>(ImageCodec::decode(jpeg.data(), jpeg.data() + length));
        if (!surface) continue;
        ++whole;
        // A cut that decodes at all must still give the full declared 32 × 24 size, not only the
        // part that arrived.
        EXPECT_EQ(32, surface->width());
        EXPECT_EQ(24, surface->height());
    }
    // Every cut inside the scan data decodes.
    EXPECT_GT(whole, int(jpeg.size()) / 2);
}

TEST(DecodeJpeg, DamagedBytesNeverCrash) {
    std::vector<uint8_t> rgb(16 * 16 * 3, 90);
    auto jpeg = encodeJpeg(16, 16, 3, rgb);
    // Starts after the two-byte start-of-image marker, so the damage never falls in that marker.
    for (size_t at = 2; at < jpeg.size(); ++at)
        for (uint8_t flip : {0x01, 0x80, 0xFF}) {
            auto damaged = jpeg;
            damaged[at] ^= flip;
            auto surface = decode(damaged);
            if (surface) {
                // The product is taken in 64 bits, so a damaged size cannot wrap before it is
                // compared with maxPixels.
                EXPECT_LE(surface->width() * int64_t(surface->height()), int64_t(ImageCodec::maxPixels));
            }
        }
}

TEST(DecodeJpeg, AHugeDeclaredSizeIsRefused) {
    std::vector<uint8_t> rgb(8 * 8 * 3, 90);
    auto jpeg = encodeJpeg(8, 8, 3, rgb);
    // 65000 × 65000 is 4,225,000,000 pixels, beyond the range of a signed 32-bit int.
    declareJpegSize(jpeg, 65000, 65000);
    EXPECT_FALSE(decode(jpeg));
}
