/*
 * Makes DImages, which are RGB565 surfaces keyed on 0xF81F. Sources are a picture file beside the
 * program or, failing that, an archive entry, a transformed copy, a blank white surface, or ARGB
 * values. Every new surface passes through newSurface, which checks its pixels against
 * PixelBudget::room() before allocating. Decode failures become DDamagedDataException, with a
 * sentence naming the picture and the reason.
 */
#include "dimage.h"
#include <algorithm>
#include <limits>
#include "d7zipinputstream.h"
#include "ddamageddataexception.h"
#include "dexception.h"
#include "dfailurereason.h"
#include "dgraphics.h"
#include "dioexception.h"
#include "dmidlet.h"
#include "dsystem.h"
#include "imagecodec.h"
#include "pixelbudget.h"
#include "rendercontext.h"

using dfc::lang::DStringPtr;

namespace dfc::microedition::lcdui {

namespace {

constexpr uint16_t white = 0xFFFF;

using SurfacePtr = std::unique_ptr<RenderSurface>;

DStringPtr overBudget() {
    return DStringPtr(u"would pass the ") + int(PixelBudget::limit) + u" pixels that pictures may hold at once";
}

[[noreturn]] void throwUnreadable(const DStringPtr& line) {
    throw io::DDamagedDataExceptionPtr(new io::DDamagedDataException(line));
}

// A picture made in play whose pixels would pass the budget is refused for want of memory: the
// pictures held before it have taken the room, and no data is at fault.
SurfacePtr newSurface(int width, int height) {
    if (width < 1 || height < 1) DFC_THROW(lang::DIllegalArgumentException);
    // Multiplied in 64 bits so large sides cannot wrap; for example, 2000 x 2000 asks for 4000000
    // pixels.
    if (uint64_t(width) * uint64_t(height) > PixelBudget::room())
        throw lang::DOutOfMemoryExceptionPtr(
            new lang::DOutOfMemoryException(lang::DFailureReason::memoryRanOut + DStringPtr(u" for a picture of ") +
                                            width + u" x " + height + u" pixels, which " + overBudget()));
    auto surface = std::make_unique<RenderSurface>(uint32_t(width), uint32_t(height));
    // A surface with no pixel memory behind it is refused as an argument error.
    if (!surface->getSurface()) DFC_THROW(lang::DIllegalArgumentException);
    return surface;
}

uint16_t& pixel(RenderSurface& surface, int x, int y) {
    return *surface.getSurface()->pixelAddress(uint32_t(x), uint32_t(y));
}

uint16_t toRgb565(int32_t argb) {
    // Keeps the top 5, 6 and 5 bits of red, green and blue and ignores alpha: 0xFF336699 gives
    // 0x3333.
    return uint16_t(((argb >> 8) & 0xF800) | ((argb >> 5) & 0x07E0) | ((argb >> 3) & 0x001F));
}

bool isSupported(int transform) {
    return transform == DImage::TRANS_NONE || transform == DImage::TRANS_MIRROR || transform == DImage::TRANS_ROT180 ||
           transform == DImage::TRANS_ROT90 || transform == DImage::TRANS_ROT270;
}

bool turnsQuarter(int transform) { return transform == DImage::TRANS_ROT90 || transform == DImage::TRANS_ROT270; }

// Where source pixel (x, y) of a w x h picture lands.
void place(int transform, int w, int h, int& x, int& y) {
    int sx = x, sy = y;
    switch (transform) {
    case DImage::TRANS_MIRROR: x = w - 1 - sx; break;
    case DImage::TRANS_ROT180: x = w - 1 - sx, y = h - 1 - sy; break;
    // For a 3 x 2 source, (0, 0) turned clockwise lands at (1, 0), the top right of the 2 x 3
    // result.
    case DImage::TRANS_ROT90: x = h - 1 - sy, y = sx; break;
    case DImage::TRANS_ROT270: x = sy, y = w - 1 - sx; break;
    default: break;
    }
}

// Copies every pixel of the source into a new surface, moved as the transform says.
SurfacePtr transformedCopy(const RenderSurface& source, int transform) {
    // An unsupported transform throws before any surface is taken.
    if (!isSupported(transform)) DFC_THROW(lang::DIllegalArgumentException);
    int w = source.width(), h = source.height();
    // Quarter turns swap width and height.
    SurfacePtr result = turnsQuarter(transform) ? newSurface(h, w) : newSurface(w, h);
    for (int sy = 0; sy < h; ++sy)
        for (int sx = 0; sx < w; ++sx) {
            int x = sx, y = sy;
            place(transform, w, h, x, y);
            pixel(*result, x, y) = source.getPixel(sx, sy);
        }
    return result;
}

DStringPtr imageFolder() {
    midlet::DMIDletPtr application = midlet::DMIDlet::getCurrent();
    // Without a current MIDlet there is no image folder.
    return application ? application->getAppProperty(u"image.path") : DStringPtr();
}

// The entry as the archive lists it, without the leading "/".
DStringPtr archiveEntry(const DStringPtr& name) {
    DStringPtr folder = imageFolder();
    // Folder "gfx" and name "/a.png" give "gfx/a.png"; with no folder, "/a.png" gives "a.png".
    DStringPtr entry = !folder || folder->length() == 0 ? name : folder + name;
    return entry->startsWith(u"/") ? entry->substring(1) : entry;
}

// Why the bytes of a picture gave none.
DStringPtr undecoded(const ImageCodec::Oversize& oversize) {
    // A width of 0 means the codec saw no picture size, so the bytes are called damaged.
    if (oversize.width == 0) return u"damaged: it is no PNG or JPEG picture that decodes";
    const DStringPtr size =
        DStringPtr(u"too large: ") + int(oversize.width) + u" x " + int(oversize.height) + u" pixels";
    // Within the codec's own limit, the picture is refused only for the room the budget leaves.
    if (uint64_t(oversize.width) * oversize.height <= ImageCodec::maxPixels) return size + u" " + overBudget();
    return size + u", more than the " + int(ImageCodec::maxPixels) + u" a picture may have";
}

SurfacePtr decodeArchiveEntry(const DStringPtr& name) {
    const DStringPtr entry = archiveEntry(name);
    io::D7zipInputStreamPtr in;
    try {
        in = io::D7zipInputStream::open(entry);
    } catch (io::DFileNotFoundExceptionPtr&) {
        // A missing entry gets the full missing-entry sentence, including any lookalike names.
        throwUnreadable(u"cannot open the picture " + name + u": " + io::DDamagedDataException::missingReason({entry}));
    } catch (lang::DExceptionPtr& e) {
        // The archive names itself, the entry and what is wrong with it.
        throwUnreadable(u"cannot open the picture " + name + u": " + lang::DFailureReason::of(e));
    }
    ImageCodec::Oversize oversize;
    SurfacePtr decoded(ImageCodec::decode(in->getData(), in->getData() + in->getSize(), &oversize));
    // Closed before the result is checked, so an undecoded picture still releases the entry.
    in->close();
    if (!decoded) throwUnreadable(u"the picture " + entry + u" is " + undecoded(oversize));
    return decoded;
}

}  // namespace

// Every image keys out 0xF81F, however it was made.
DImage::DImage(SurfacePtr pixels) : surface(std::move(pixels)) { surface->setColourKey(colourKey); }

DImage::~DImage() = default;

int DImage::getWidth() const { return surface->width(); }

int DImage::getHeight() const { return surface->height(); }

bool DImage::isOpaque() const { return !surface->holdsKeyPixel(); }

DImagePtr DImage::createImage(DStringPtr name, int transform) {
    if (!name) DFC_THROW(lang::DNullPointerException);
    // A loose file takes precedence over the archive; its path is app.fullpath plus the name with
    // slashes turned into backslashes.
    DStringPtr looseFile = lang::DSystem::getProperty(u"app.fullpath") + name->replace(u'/', u'\\');
    SurfacePtr decoded(ImageCodec::decodeFile(looseFile->chars()));
    if (!decoded) decoded = decodeArchiveEntry(name);
    // TRANS_NONE keeps the decoded surface; any other transform replaces it with a transformed
    // copy.
    if (transform != TRANS_NONE) decoded = transformedCopy(*decoded, transform);
    return new DImage(std::move(decoded));
}

DImagePtr DImage::createImage(DImagePtr source, int transform) {
    if (!source) DFC_THROW(lang::DNullPointerException);
    const RenderSurface& pixels = *source->surface;
    // A source whose surface has no pixel memory throws DIOException.
    if (!pixels.getSurface()) DFC_THROW(io::DIOException);
    return new DImage(transformedCopy(pixels, transform));
}

DImagePtr DImage::createImage(int width, int height) {
    SurfacePtr blank = newSurface(width, height);
    // 0xFFFF is white in RGB565.
    RenderContext(blank.get()).clear(white);
    return new DImage(std::move(blank));
}

DImagePtr DImage::createRGBImage(lang::DintArrayPtr rgb, int width, int height, bool processAlpha) {
    if (!rgb) DFC_THROW(lang::DNullPointerException);
    if (width < 1 || height < 1) DFC_THROW(lang::DIllegalArgumentException);
    // Compared in 64 bits so width * height cannot wrap.
    if (int64_t(rgb->length) < int64_t(width) * height) DFC_THROW(lang::DArrayIndexOutOfBoundsException);
    SurfacePtr pixels = newSurface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int32_t v = rgb->data[y * width + x];
            // With processAlpha, only alpha 0xFF stays, so 0x80FFFFFF becomes the key; an opaque
            // colour that converts to 0xF81F, such as 0xFFFF00FF, is keyed out as well.
            bool opaque = !processAlpha || (uint32_t(v) >> 24) == 0xFF;
            pixel(*pixels, x, y) = opaque ? toRgb565(v) : uint16_t(colourKey);
        }
    return new DImage(std::move(pixels));
}

DGraphicsPtr DImage::getGraphics() { return new DGraphics(surface.get()); }

void DImage::getRGB(lang::DintArrayPtr rgb, int offset, int scanlength, int x, int y, int width, int height) {
    // Bounds are summed in 64 bits; a zero or negative width or height copies nothing.
    if (x < 0 || y < 0 || int64_t(x) + width > getWidth() || int64_t(y) + height > getHeight())
        DFC_THROW(lang::DIllegalArgumentException);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            uint16_t p = surface->getPixel(x + c, y + r);
            uint32_t argb = 0;
            // Each channel widens back with its low bits 0: 0x3333 gives 0xFF306498.
            if (p != colourKey)
                argb = 0xFF000000u | uint32_t(p >> 11) << 19 | uint32_t((p >> 5) & 63) << 10 | uint32_t(p & 31) << 3;
            // An index past the int range reads as -1, which the array refuses like any other.
            int64_t at = int64_t(offset) + int64_t(r) * scanlength + c;
            (*rgb)[at < 0 || at > std::numeric_limits<int>::max() ? -1 : int(at)] = int32_t(argb);
        }
}

}  // namespace dfc::microedition::lcdui
