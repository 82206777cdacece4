/*
 * Loads a bitmap font made of up to partSlots glyph strips, each a picture plus a metrics
 * resource. Each metrics resource has a signed byte count, then per glyph a one-character UTF
 * string and a byte width. Each part keeps its characters as a charset string, its widths, and
 * running offsets, so a glyph is drawn by one clipped blit of its strip shifted left by its
 * offset. Lookup goes through LetterCase::drawnAs and then searches the loaded parts in order.
 * Measuring, cutting and drawing all move by advance, so measured and drawn widths agree.
 */
#include "imagefont.h"
#include "ddamageddataexception.h"
#include "ddatainputstream.h"
#include "dimage.h"
#include "dioexception.h"
#include "dstringbuffer.h"
#include "gamelib.h"
#include "glyphstrip.h"
#include "lettercase.h"
#include "screencanvas.h"

using dfc::io::DDamagedDataException;
using dfc::io::DDamagedDataExceptionPtr;
using dfc::io::DDataInputStream;
using dfc::io::DDataInputStreamPtr;
using dfc::io::DIOExceptionPtr;
using dfc::lang::DbyteArray;
using dfc::lang::DbyteArray2d;
using dfc::lang::DintArray;
using dfc::lang::DintArray2d;
using dfc::lang::DStringArray;
using dfc::lang::DStringBuffer;
using dfc::lang::DStringBufferPtr;
using dfc::lang::DStringPtr;
using dfc::microedition::lcdui::DGraphics;
using dfc::microedition::lcdui::DGraphicsPtr;
using dfc::microedition::lcdui::DImage;
using dfc::microedition::lcdui::DImageArray;

// Empty slots with partCount 0, so locate finds no glyph before load.
ImageFont::ImageFont()
    : images(new DImageArray(partSlots)),
      offsets(new DintArray2d(partSlots)),
      widths(new DbyteArray2d(partSlots)),
      charsets(new DStringArray(partSlots)) {}

void ImageFont::load(const DStringPtr& name) {
    // partCount is raised only after each part passes its checks. A load that throws leaves the
    // earlier good parts usable, and locate looks at no more than those.
    partCount = 0;
    images = new DImageArray(partSlots);
    offsets = new DintArray2d(partSlots);
    widths = new DbyteArray2d(partSlots);
    charsets = new DStringArray(partSlots);
    // Parts load in order, and a throw stops at the failing part.
    for (int part = 0; part < partSlots; ++part) loadPart(name, part);
}

void ImageFont::loadPart(const DStringPtr& name, int part) {
    const DStringPtr base = name + u"/font_" + part;
    images[part] = DImage::createImage(base + u".png", 0);
    DDataInputStreamPtr in = new DDataInputStream(GameLib::openResource(base));
    const DStringPtr entry = GameLib::servingEntry(base);
    try {
        readMetrics(in, entry, part);
    } catch (DDamagedDataExceptionPtr&) {
        throw;
    } catch (DIOExceptionPtr&) {
        throw damaged(entry, u"it ends before its last glyph, or a glyph's text is no modified UTF-8");
    }
    in->close();
    // The last offset is the sum of all widths. Example: widths 3 and 5 give offsets 0, 3, 8, so
    // the total is 8.
    const int64_t total = offsets[part][offsets[part]->length - 1];
    const int32_t stripWidth = images[part]->getWidth();
    // The glyph count is widths' length minus the extra slot.
    if (!GlyphStrip::fits(widths[part]->length - 1, total, stripWidth))
        throw damaged(entry, DStringPtr(u"its glyphs add up to ") + int32_t(total) + u" pixels but its strip " +
                                 GameLib::pictureEntry(base + u".png") + u" is " + stripWidth + u" wide");
    ++partCount;
}

void ImageFont::readMetrics(const DDataInputStreamPtr& in, const DStringPtr& entry, int part) {
    // readByte is signed, so a part holds at most 127 glyphs, and a negative count is refused.
    const int count = in->readByte();
    if (count < 0) throw damaged(entry, DStringPtr(u"its glyph count is negative (") + count + u")");
    // Sized count + 1: offset[j+1] is offset[j] plus glyph j's width, so the last slot holds the
    // total width.
    DintArray& offset = *(offsets[part] = new DintArray(count + 1));
    DbyteArray& width = *(widths[part] = new DbyteArray(count + 1));
    DStringBufferPtr characters = new DStringBuffer();
    for (int j = 0; j < count; ++j) {
        const DStringPtr glyph = in->readUTF();
        // The charset is indexed by glyph: each glyph must name exactly one character.
        if (glyph->length() != 1) throw damaged(entry, DStringPtr(u"glyph ") + j + u" is not one character");
        const char16_t c = glyph->charAt(0);
        // In an upperCase font the charset stores capitals, so a lookup of the capital finds the
        // glyph.
        characters->append(upperCase ? char16_t(LetterCase::capital(c)) : c);
        width[j] = static_cast<int8_t>(in->readByte());
        // A signed byte width is at most 127; a negative one is refused.
        if (width[j] < 0) throw damaged(entry, DStringPtr(u"glyph ") + j + u" has a negative width");
        offset[j + 1] = width[j] + offset[j];
    }
    charsets[part] = characters->toString();
}

DDamagedDataExceptionPtr ImageFont::damaged(const DStringPtr& entry, const DStringPtr& why) {
    return new DDamagedDataException(u"the font metrics " + entry + u" are damaged: " + why);
}

bool ImageFont::findGlyph(char16_t c, Glyph* glyph) {
    // drawnAs offers the character and the forms it may be drawn as. A candidate above 0xFFFF
    // cannot be in a char16_t charset and is refused without a lookup.
    const auto holds = [&](char32_t drawn) { return drawn <= 0xFFFF && locate(char16_t(drawn), glyph); };
    return LetterCase::drawnAs(c, upperCase, holds) != 0;
}

bool ImageFont::locate(char16_t c, Glyph* glyph) {
    // The first part whose charset holds the character wins.
    for (int part = 0; part < partCount; ++part) {
        const int index = charsets[part]->indexOf(c);
        if (index >= 0) {
            *glyph = Glyph{part, index};
            return true;
        }
    }
    return false;
}

bool ImageFont::draws(char16_t c) {
    Glyph glyph;
    return c == u' ' || findGlyph(c, &glyph);
}

int ImageFont::advance(char16_t c) {
    // A blank is not looked up: it moves by part 0's first glyph width plus spacing.
    if (c == u' ') return widths[0][0] + spacing;
    Glyph glyph;
    // A character with no glyph adds nothing.
    if (!findGlyph(c, &glyph)) return 0;
    return widths[glyph.part][glyph.index] + spacing;
}

int ImageFont::stringWidth(const DStringPtr& text) {
    if (!text) return 0;
    int total = 0;
    // Goes through the virtual charWidth so an override sees every character measured.
    for (int i = 0; i < text->length(); ++i) total += charWidth(text->charAt(i));
    return total;
}

DStringPtr ImageFont::startWithin(const DStringPtr& text, int width) {
    if (!text) return text;
    int end = 0;
    // Example: glyphs 4 wide with width 10 add 4, 8, then 12 at end 2, so the first two characters
    // are returned.
    for (int used = 0; end < text->length(); ++end) {
        used += charWidth(text->charAt(end));
        if (used > width) return text->substring(0, end);
    }
    return text;
}

int ImageFont::charWidth(char16_t c) { return advance(c); }

int ImageFont::getHeight() { return images[0]->getHeight(); }

void ImageFont::drawString(const DStringPtr& text, int x, int y, int anchor) {
    drawStringImpl(ScreenCanvas::screenGraphics, text, x, y, anchor);
}

void ImageFont::drawStringImpl(const DGraphicsPtr& g, const DStringPtr& text, int x, int y, int anchor) {
    const int clipX = g->getClipX(), clipY = g->getClipY();
    const int clipWidth = g->getClipWidth(), clipHeight = g->getClipHeight();
    // HCENTER moves x by half the width, rounded down by the shift; BASELINE moves y like VCENTER,
    // by half the height.
    if (anchor & DGraphics::HCENTER) x -= stringWidth(text) >> 1;
    if (anchor & DGraphics::RIGHT) x -= stringWidth(text);
    if (anchor & DGraphics::BASELINE) y -= getHeight() / 2;
    if (anchor & DGraphics::VCENTER) y -= getHeight() / 2;
    if (anchor & DGraphics::BOTTOM) y -= getHeight();

    const int length = text ? text->length() : 0;
    for (int i = 0; i < length; ++i) {
        const char16_t c = text->charAt(i);
        Glyph glyph;
        if (c != u' ' && findGlyph(c, &glyph)) {
            // One clipped blit of the strip shows just this glyph.
            const int w = widths[glyph.part][glyph.index];
            // The clip is narrowed to the glyph's cell, and the strip is drawn offset pixels left
            // so that only this glyph shows at x. The caller's saved clip is then put back.
            g->setClip(x, y, w, images[glyph.part]->getHeight());
            g->drawImage(images[glyph.part], x - offsets[glyph.part][glyph.index], y, DGraphics::TOP | DGraphics::LEFT);
            g->setClip(clipX, clipY, clipWidth, clipHeight);
        }
        // The pen moves for every character, including blanks and characters with no glyph.
        x += advance(c);
    }
}
