/*
 * Builds PNG and JPEG files in memory with libpng and libjpeg, and rewrites the declared size of a
 * finished file in place. encodePng streams libpng's output into a byte vector through
 * appendBytes. encodeJpeg lets libjpeg fill a malloc'd buffer, then copies it out and frees it.
 * packSamples prepares rows of sub-byte samples for encodePng, and declarePngSize and
 * declareJpegSize patch an encoded file's header.
 */
#include "image_makers.h"
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <zlib.h>
// After the others: libjpeg's headers need stdio's declarations first.
#include <jpeglib.h>

namespace {

// libpng's write callback: the io pointer is the vector encodePng registered, and each block
// libpng emits is appended to it.
void appendBytes(png_structp png, png_bytep data, size_t size) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// Output goes to memory, so a flush has nothing to push.
void flushNothing(png_structp) {}

// Writes v most significant byte first, the order PNG stores its integers in.
void putBigEndian(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v);
}

}  // namespace

std::vector<uint8_t> encodePng(const PngPicture& picture) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by longjmp back to this point, and the failure is turned into an
    // exception.
    if (setjmp(png_jmpbuf(png))) throw std::runtime_error("libpng could not write the test picture");
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_IHDR(png, info, picture.width, picture.height, picture.depth, picture.colourType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!picture.palette.empty()) png_set_PLTE(png, info, picture.palette.data(), int(picture.palette.size()));
    if (!picture.paletteAlpha.empty())
        png_set_tRNS(png, info, picture.paletteAlpha.data(), int(picture.paletteAlpha.size()), nullptr);
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    // png_write_image takes an array of non-const row pointers, so the const_cast matches its
    // signature.
    for (const auto& row : picture.rows) rows.push_back(const_cast<png_bytep>(row.data()));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> packSamples(const std::vector<int>& samples, int depth) {
    // Rounds the total bit count up to whole bytes: 5 samples of 2 bits are 10 bits, so 2 bytes,
    // all starting at zero for the ORs below.
    std::vector<uint8_t> bytes((samples.size() * depth + 7) / 8);
    for (size_t i = 0; i < samples.size(); ++i) {
        size_t bit = i * depth;
        // The shift places the sample at its offset counted from the byte's high bit. At depth 2,
        // sample 5 starts at bit 10, so it goes into byte 1 shifted left by 8-2-2 = 4. Each sample
        // must fit in depth bits, and depth must divide 8 so that no sample spans two bytes.
        bytes[bit / 8] |= uint8_t(samples[i] << (8 - depth - bit % 8));
    }
    return bytes;
}

void declarePngSize(std::vector<uint8_t>& png, uint32_t width, uint32_t height) {
    // Signature (8), chunk length (4), "IHDR" (4), then width and height.
    putBigEndian(&png[16], width);
    putBigEndian(&png[20], height);
    // The CRC covers the chunk type and its 13 data bytes (17 bytes from offset 12), and sits
    // right after them at offset 29.
    putBigEndian(&png[29], uint32_t(crc32(0, &png[12], 17)));
}

namespace {

// The colour space libjpeg is told the input is in; a count of 2 has none, so it maps to
// JCS_UNKNOWN.
J_COLOR_SPACE colourSpaceOf(int components) {
    switch (components) {
        case 1: return JCS_GRAYSCALE;
        case 3: return JCS_RGB;
        case 4: return JCS_CMYK;
        default: return JCS_UNKNOWN;
    }
}

}  // namespace

std::vector<uint8_t> encodeJpeg(uint32_t width, uint32_t height, int components, const std::vector<uint8_t>& samples,
                                JpegInks inks) {
    jpeg_compress_struct encoder;
    jpeg_error_mgr errors;
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &buffer, &size);
    encoder.image_width = width;
    encoder.image_height = height;
    encoder.input_components = components;
    encoder.in_color_space = colourSpaceOf(components);
    // jpeg_set_defaults derives the output colour space from in_color_space. It therefore comes
    // after in_color_space is set and before the overrides below.
    jpeg_set_defaults(&encoder);
    // YCCK only for 4 components; any other CMYK input stays CMYK, and plainCmyk drops the Adobe
    // marker on the next line.
    if (components == 4 && inks == JpegInks::adobeYcck) jpeg_set_colorspace(&encoder, JCS_YCCK);
    if (inks == JpegInks::plainCmyk) encoder.write_Adobe_marker = FALSE;
    jpeg_set_quality(&encoder, 95, TRUE);
    jpeg_start_compress(&encoder, TRUE);
    // next_scanline counts the rows libjpeg has taken so far; each row starts width*components
    // samples after the one before.
    while (encoder.next_scanline < height) {
        auto row = const_cast<JSAMPROW>(&samples[size_t(encoder.next_scanline) * width * components]);
        jpeg_write_scanlines(&encoder, &row, 1);
    }
    jpeg_finish_compress(&encoder);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&encoder);
    std::free(buffer);
    return out;
}

// Searches from offset 2, past the start-of-image marker, for the first FF C0 pair. The bound i +
// 8 < size keeps the width's last byte inside the file.
void declareJpegSize(std::vector<uint8_t>& jpeg, uint16_t width, uint16_t height) {
    // The baseline frame header: FF C0, length (2), precision (1), height (2), width (2).
    for (size_t i = 2; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = uint8_t(height >> 8), jpeg[i + 6] = uint8_t(height);
            jpeg[i + 7] = uint8_t(width >> 8), jpeg[i + 8] = uint8_t(width);
            return;
        }
    // A file with no FF C0 pair has no baseline frame header to rewrite.
    throw std::runtime_error("no baseline frame header");
}
