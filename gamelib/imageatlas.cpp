#include "imageatlas.h"
#include <algorithm>
#include <iterator>
#include "atlaslines.h"
#include "damagelog.h"
#include "ddamageddataexception.h"
#include "ddatainputstream.h"
#include "dioexception.h"
#include "excerpt.h"
#include "gamelib.h"
#include "keybudget.h"
#include "screencanvas.h"
#include "stringmanager.h"
#include "textbytes.h"

using dfc::io::DDamagedDataException;
using dfc::io::DDamagedDataExceptionPtr;
using dfc::io::DEOFExceptionPtr;
using dfc::io::DInputStreamPtr;
using dfc::lang::DintArrayPtr;
using dfc::lang::DOutOfMemoryException;
using dfc::lang::DOutOfMemoryExceptionPtr;
using dfc::lang::DStringPtr;
using dfc::microedition::lcdui::DGraphicsPtr;
using dfc::microedition::lcdui::DImage;
using dfc::microedition::lcdui::DImagePtr;
using dfc::util::DHashtable;
using dfc::util::DHashtablePtr;

DHashtablePtr ImageAtlas::imageAtlas;
DGraphicsPtr ImageAtlas::currentGraphics;
int32_t ImageAtlas::width = 0;
int32_t ImageAtlas::height = 0;
bool ImageAtlas::lostPictures = false;
DStringPtr ImageAtlas::entry;
DImagePtr ImageAtlas::pictures[codeSlots];

namespace {
// The turned copies, in the order they are made.
constexpr int32_t turnedCodes[] = {6, 5, 3, 2};
}  // namespace

void ImageAtlas::load(const DStringPtr& name) {
    if (!imageAtlas) imageAtlas = new DHashtable(11, 75);
    imageAtlas->clear();
    dropPictures();
    currentGraphics = ScreenCanvas::screenGraphics;
    // The picture first: every rectangle is checked against it as it is read.
    loadPictures(name);
    try {
        readRectangles(name);
    } catch (DDamagedDataExceptionPtr&) {
        // Nothing of a damaged atlas is drawn from.
        imageAtlas->clear();
        dropPictures();
        throw;
    }
}

void ImageAtlas::readRectangles(const DStringPtr& name) {
    const DStringPtr text = name + u".txt";
    // The text of this screen's picture: the other screen's rectangles would cut it wrong.
    const DInputStreamPtr source = GameLib::openScreenResource(text);
    const TextBytesPtr bytes = new TextBytes(source);
    source->close();
    entry = GameLib::servingEntry(text);
    if (bytes->isUtf16())
        throw DDamagedDataExceptionPtr(
            new DDamagedDataException(u"the image atlas " + entry + u" is " + TextBytes::utf16Fault()));
    AtlasLines lines(entry, GameLib::pictureEntry(name + u".png"), width, height);
    const bool empty = bytes->available() == 0;
    // The start of a picture line the text ends in, cut there.
    DStringPtr cutLine;
    // What tells of an empty line before lines that are not read.
    DStringPtr endedEarly;
    bool ended = true;
    KeyBudget budget;
    try {
        for (int32_t number = 1;; ++number) {
            const DStringPtr line = StringManager::readLine(bytes, &ended);
            if (!line) {
                endedEarly = StringManager::earlyEnd(bytes, number);
                break;
            }
            DintArrayPtr rectangle;
            const DStringPtr picture = lines.read(line, ended, &rectangle);
            if (!picture)
                cutLine = line;
            else if (budget.admits(imageAtlas, picture))
                imageAtlas->put(picture, rectangle);
        }
    } catch (DEOFExceptionPtr&) {}
    lines.throwIfOutside();
    lostPictures = empty || cutLine || endedEarly;
    if (empty || cutLine) nameLostPictures(empty, cutLine);
    if (endedEarly) DamageLog::name(u"the end of the atlas " + entry, u"ImageAtlas: " + entry + endedEarly);
    if (budget.exceeded())
        DamageLog::name(u"the pictures of the atlas " + entry,
                        u"ImageAtlas: " + entry + u" holds " + KeyBudget::overrun());
}

// A text that ends after a whole line, with or without the empty line that ends an atlas, lost
// nothing: an editor may save it so. An empty one, or one that ends inside a picture line, did.
void ImageAtlas::nameLostPictures(bool empty, const DStringPtr& cutLine) {
    const DStringPtr loss = empty ? DStringPtr(u" is empty: every picture it holds is missing")
                                  : u" is cut short: it ends inside the line " + Excerpt::quoted(cutLine) +
                                        u"; the pictures from there on are missing";
    DamageLog::name(u"the atlas " + entry, u"ImageAtlas: " + entry + loss);
}

// All of the turned copies or none: a sprite drawn turned from the unturned picture would be cut
// from the wrong place. Should the pictures held leave no room for them all, the atlas is refused
// whole, for want of memory.
void ImageAtlas::loadPictures(const DStringPtr& name) {
    DImagePtr made[codeSlots];
    made[0] = DImage::createImage(name + u".png", 0);
    try {
        for (int32_t code : turnedCodes) made[code] = DImage::createImage(made[0], code);
    } catch (DOutOfMemoryExceptionPtr& refused) {
        throw DOutOfMemoryExceptionPtr(new DOutOfMemoryException(u"the turned copies of the image atlas " +
                                                                 GameLib::pictureEntry(name + u".png") + u": " +
                                                                 refused->getMessage()));
    }
    std::copy(std::begin(made), std::end(made), pictures);
    width = pictures[0]->getWidth();
    height = pictures[0]->getHeight();
}

DintArrayPtr ImageAtlas::find(const DStringPtr& name) {
    if (!imageAtlas) return DintArrayPtr();
    return DintArrayPtr::from(imageAtlas->get(name));
}

DImagePtr ImageAtlas::picture(int32_t transform) {
    const bool turned = transform > 0 && transform < codeSlots && pictures[transform];
    return turned ? pictures[transform] : pictures[0];
}

void ImageAtlas::dropPictures() {
    for (DImagePtr& p : pictures) p = nullptr;
    width = height = 0;
    lostPictures = false;
    entry = nullptr;
}

void ImageAtlas::release() {
    dropPictures();
    imageAtlas = nullptr;
    currentGraphics = nullptr;
}
