// Bitmap-font metrics over strips of the width the input gives: two bytes, big-endian, then a
// glyph count and each glyph's character and width. The font is then measured and drawn with.
// Seeds: @fonts
// Timeout: 20 s
#include <algorithm>
#include "dgraphics.h"
#include "dimage.h"
#include "dioexception.h"
#include "fuzz_app.h"
#include "fuzz_target.h"
#include "imagefont.h"
#include "screencanvas.h"

namespace {

// The glyphs' height in the strips.
constexpr int stripHeight = 8;

// Each part's strip, written anew only when the width changes.
void putStrips(int width) {
    static int written = 0;
    if (width == written) return;
    for (int part = 0; part < 3; ++part)
        fuzz::putPicture("/tst/font_" + std::to_string(part) + ".png", width, stripHeight);
    written = width;
}

bool drawWithFont(const uint8_t* data, size_t size) {
    if (size < 2) return false;
    // A picture is never empty.
    putStrips(std::max(1, data[0] << 8 | data[1]));
    for (int part = 0; part < 3; ++part) fuzz::putFile("/tst/font_" + std::to_string(part), data + 2, size - 2);
    try {
        ImageFontPtr font = new ImageFont();
        font->load(u"/tst");
        // The graphics draws on the image's surface: the image must outlive it.
        static dfc::microedition::lcdui::DImagePtr target = dfc::microedition::lcdui::DImage::createImage(60, 30);
        ScreenCanvas::screenGraphics = target->getGraphics();
        const dfc::lang::DStringPtr text = u"AZ az 09 .,!? \u00e9";
        font->stringWidth(text);
        font->drawString(text, 2, 2,
                         dfc::microedition::lcdui::DGraphics::TOP | dfc::microedition::lcdui::DGraphics::LEFT);
        font->drawString(text, 30, 15,
                         dfc::microedition::lcdui::DGraphics::HCENTER | dfc::microedition::lcdui::DGraphics::TOP);
        return true;
    } catch (dfc::io::DIOExceptionPtr&) {
        return false;
    }
}

const fuzz::Target target("font", drawWithFont);

}  // namespace
