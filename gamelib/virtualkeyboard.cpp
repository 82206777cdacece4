/*
 * An on-screen keyboard: a grid of letter keys followed by an "ok" key and a "<-" key. init draws
 * the background, the frame, the title and every key label once into a screen-sized cache image.
 * Each frame, update turns arrow keys, pointer taps, fire and the soft keys into cursor moves,
 * typed letters, deletions or a confirm, then clears those KeyState flags. paint copies the cache
 * and draws the cursor box, the highlighted label, the typed text and a blinking caret over it.
 * paint does nothing until init has made the cache, and done turns true only when confirm finds
 * text.
 */
#include "virtualkeyboard.h"
#include "damagelog.h"
#include "dfailurereason.h"
#include "gamelib.h"
#include "imagefont.h"
#include "keystate.h"
#include "screencanvas.h"
#include "ticks.h"

using dfc::lang::DExceptionPtr;
using dfc::lang::DFailureReason;
using dfc::lang::DStringPtr;
using dfc::microedition::lcdui::DFont;
using dfc::microedition::lcdui::DGraphics;
using dfc::microedition::lcdui::DGraphicsPtr;
using dfc::microedition::lcdui::DImage;
using dfc::microedition::lcdui::DImagePtr;

// tapTime starts at construction, so a tap that comes within tapPauseMillis of it is ignored by
// tap.
VirtualKeyboard::VirtualKeyboard() : tapTime(GetTickCount()), text(u""), keyFont(DFont::getDefaultFont()) {}

DStringPtr VirtualKeyboard::label(int32_t key) const {
    // Keys below the alphabet's length are its letters; the key equal to that length is "ok", and
    // any higher key is "<-". press uses the same mapping, so labels and actions stay matched.
    const int32_t letters = alphabet->length();
    if (key < letters) return alphabet->substring(key, key + 1);
    return key == letters ? DStringPtr(u"ok") : DStringPtr(u"<-");
}

void VirtualKeyboard::drawLabel(const DGraphicsPtr& g, const ImageFontPtr& labelFont, int32_t key) const {
    const DStringPtr shown = label(key);
    // A key's cell comes from its index: column key % columns, row key / columns. For example,
    // with 10 columns key 23 is column 3 of row 2; the label is centred in the cell by the font's
    // string width and height.
    const int32_t cellX = x + keyWidth * (key % columns);
    const int32_t cellY = y + keyHeight * (key / columns);
    labelFont->drawStringImpl(g, shown, cellX + (keyWidth - labelFont->stringWidth(shown)) / 2,
                              cellY + (keyHeight - labelFont->getHeight()) / 2, 0);
}

VirtualKeyboard::FrameRows VirtualKeyboard::drawFrame(const DGraphicsPtr& g) const {
    // All three pictures are created before any is drawn. They are stacked top to bottom, centred
    // on the screen both ways, and the returned rows bound the middle picture, where the grid
    // goes.
    const DImagePtr parts[] = {DImage::createImage(DStringPtr(u"/input_top.png"), 0),
                               DImage::createImage(DStringPtr(u"/input_midd.png"), 0),
                               DImage::createImage(DStringPtr(u"/input_bot.png"), 0)};
    int32_t frameHeight = 0;
    for (const DImagePtr& part : parts) frameHeight += part->getHeight();
    FrameRows frame;
    // Half the spare screen height, so the whole frame is centred vertically.
    frame.top = (ScreenCanvas::screenHeight - frameHeight) >> 1;
    frame.middleTop = frame.top + parts[0]->getHeight();
    frame.middleBottom = frame.middleTop + parts[1]->getHeight();
    int32_t partY = frame.top;
    for (const DImagePtr& part : parts) {
        g->drawImage(part, ScreenCanvas::screenWidth / 2, partY, DGraphics::HCENTER | DGraphics::TOP);
        partY += part->getHeight();
    }
    return frame;
}

VirtualKeyboard::FrameRows VirtualKeyboard::drawPlainFrame(const DGraphicsPtr& g) const {
    // With no pictures there is no top part, so top and middleTop are the same row and the grid
    // starts at the frame's top.
    const int32_t textHeight = ScreenCanvas::font(ScreenCanvas::menuFont)->getHeight();
    const int32_t titleHeight = ScreenCanvas::font(ScreenCanvas::smallFont)->getHeight();
    // The grid's border, then the title and the typed text as the frame pictures leave room for them.
    const int32_t middleHeight = height + titleHeight + 2 * textHeight + 10;
    const int32_t top = (ScreenCanvas::screenHeight - middleHeight) >> 1;
    const FrameRows frame{top, top, top + middleHeight};
    g->setColor(0xFFFFFF);
    // A white box with a double black border just around the grid; width + 5 and height + 5 give a
    // margin of 2 or 3 pixels on each side.
    g->fillRect(x - 2, top - 2, width + 5, height + 5);
    g->setColor(0x000000);
    g->drawRect(x - 2, top - 2, width + 5, height + 5);
    g->drawRect(x - 3, top - 3, width + 7, height + 7);
    // The field for the typed text sits against the foot of the middle part, one menu-font line
    // plus 7 pixels high.
    const int32_t nameTop = frame.middleBottom - textHeight - 7;
    g->setColor(0xFFFFFF);
    g->fillRect(x - 2, nameTop, width + 5, textHeight + 7);
    g->setColor(0xCCCCCC);
    g->drawRect(x - 1, nameTop + 1, width + 4, textHeight + 6);
    g->setColor(0x000000);
    g->drawRect(x - 2, nameTop, width + 5, textHeight + 7);
    return frame;
}

VirtualKeyboard::FrameRows VirtualKeyboard::drawFrameIfAny(const DGraphicsPtr& g) {
    // If loading or drawing a picture throws, the reason is logged once and useFrameImages is
    // cleared, so this and every later init uses the plain frame.
    if (useFrameImages) {
        try {
            return drawFrame(g);
        } catch (DExceptionPtr& e) {
            // The keyboard goes without its frame from then on.
            const DStringPtr why = DFailureReason::of(e);
            DamageLog::name(why, u"VirtualKeyboard: " + why + u"; the keyboard is drawn without its frame");
            useFrameImages = false;
        }
    }
    return drawPlainFrame(g);
}

void VirtualKeyboard::init(const DImagePtr& background) {
    // done is reset first, even when the early return below leaves the keyboard without a grid or
    // a new cache.
    done = false;
    if (!alphabet || columns < 1) return;
    // rows rounds up, and lastRowKeys is whatever the last row holds. For example, 28 keys in 10
    // columns give 3 rows with 8 keys in the last.
    rows = (keyCount() + columns - 1) / columns;
    lastRowKeys = keyCount() - (rows - 1) * columns;
    width = keyWidth * columns;
    height = keyHeight * rows;
    const int32_t screenWidth = ScreenCanvas::screenWidth, screenHeight = ScreenCanvas::screenHeight;
    // The cache is as big as the screen, and paint copies it whole at 0, 0, so the background must
    // be drawn into it first.
    cache = DImage::createImage(screenWidth, screenHeight);
    DGraphicsPtr g = cache->getGraphics();
    if (background) g->drawImage(background, 0, 0, DGraphics::TOP | DGraphics::LEFT);

    // The grid fills the frame's middle part, the title and the typed text at its foot.
    const FrameRows frame = drawFrameIfAny(g);
    const int32_t h = ScreenCanvas::font(ScreenCanvas::menuFont)->getHeight();
    // The grid's top is the middle part's top. The typed text sits one menu-font line plus 3
    // pixels above the middle part's foot, and the title's bottom edge sits a line above that.
    y = frame.middleTop;
    textY = frame.middleBottom - h - 3;
    if (title)
        ScreenCanvas::font(ScreenCanvas::smallFont)
            ->drawStringImpl(g, title, screenWidth / 2, frame.middleBottom - 2 * h - 4,
                             DGraphics::HCENTER | DGraphics::BOTTOM);

    g->setFont(keyFont);
    g->setColor(keyTextColor);
    for (int32_t key = 0; key < keyCount(); ++key) drawLabel(g, ScreenCanvas::font(ScreenCanvas::menuFont), key);
}

void VirtualKeyboard::update() {
    // The order matters: arrows move the cursor first, then a tap may move it and set fire, then
    // fire presses the cursor as update last stored it, or as tap set it. An arrow move therefore
    // affects fire only from the next frame.
    move();
    if (KeyState::pointerDown) {
        tap();
        KeyState::pointerDown = false;
    }
    // Fire types the key of the cursor as it stood before this frame's moves, or the tapped one.
    if (KeyState::fire) press(cursor);
    if (KeyState::leftSoft) confirm();
    if (KeyState::rightSoft) deleteLast();
    // cursor is rebuilt from column and row only here and in tap; press reads it.
    cursor = column + row * columns;
    // The flags are cleared so that each key press acts on a single frame only.
    KeyState::up = KeyState::down = KeyState::left = KeyState::right = false;
    KeyState::fire = KeyState::leftSoft = KeyState::rightSoft = false;
}

void VirtualKeyboard::move() {
    // Moves wrap around: left from column 0 goes to the last key of the row, and up from row 0
    // goes to the last row.
    if (KeyState::left && --column < 0) column = rowLength(row) - 1;
    if (KeyState::right && ++column >= rowLength(row)) column = 0;
    if (KeyState::up && --row < 0) row = rows - 1;
    if (KeyState::down && ++row >= rows) row = 0;
    // The last row may be shorter: a cursor moved into it lands on its last key at most.
    if (column >= rowLength(row)) column = rowLength(row) - 1;
}

void VirtualKeyboard::tap() {
    // Taps are accepted at most once per tapPauseMillis, and only inside the grid's rectangle.
    if (millisSince(tapTime) < tapPauseMillis) return;
    const int32_t px = KeyState::pointerX - x, py = KeyState::pointerY - y;
    if (px < 0 || px >= width || py < 0 || py >= height) return;
    // For example, with a keyWidth of 20 a tap 45 pixels right of the grid's left edge hits column
    // 2. A cell past the last key of a short row is ignored.
    const int32_t tappedColumn = px / keyWidth, tappedRow = py / keyHeight;
    if (tappedColumn >= rowLength(tappedRow)) return;
    column = tappedColumn;
    row = tappedRow;
    cursor = column + row * columns;
    // The tap sets fire instead of pressing the key itself, so update presses it in the same
    // frame.
    KeyState::fire = true;
    tapTime = GetTickCount();
}

void VirtualKeyboard::press(int32_t key) {
    const int32_t letters = alphabet->length();
    if (key < letters)
        typeLetter(key);
    else if (key == letters)
        confirm();
    else
        deleteLast();
}

void VirtualKeyboard::typeLetter(int32_t key) {
    // Once the text holds maxLength characters, further letters are dropped.
    if (text->length() < maxLength) text = text + alphabet->substring(key, key + 1);
}

void VirtualKeyboard::confirm() {
    if (text->length() > 0) done = true;
}

void VirtualKeyboard::deleteLast() {
    if (text->length() > 0) text = text->substring(0, text->length() - 1);
}

void VirtualKeyboard::paint() {
    // No cache means init has not built the keyboard yet, so nothing is drawn.
    if (!cache) return;
    const DGraphicsPtr& g = ScreenCanvas::screenGraphics;
    g->drawImage(cache, 0, 0, DGraphics::TOP | DGraphics::LEFT);

    g->setColor(cursorColor);
    g->drawRect(x + keyWidth * column, y + keyHeight * row, keyWidth, keyHeight);
    // The selected key's label is redrawn in the selected font over its cached label.
    drawLabel(g, ScreenCanvas::font(ScreenCanvas::menuSelectedFont), column + row * columns);

    const ImageFontPtr textFont = ScreenCanvas::font(ScreenCanvas::menuFont);
    textFont->drawStringImpl(g, text, textX, textY, 0);
    // blink flips once every blinkMillis, which makes the caret blink.
    if (millisSince(blinkTime) >= blinkMillis) {
        blink = !blink;
        blinkTime = GetTickCount();
    }
    // The cursor marks where the next letter goes; a full name takes none, and its last wide
    // letters leave no room in the field for it.
    if (blink && text->length() < maxLength) {
        // The caret is an 8-pixel line one pixel past the end of the text, at the font's height
        // below textY.
        const int32_t end = textX + textFont->stringWidth(text);
        const int32_t underline = textY + textFont->getHeight();
        g->drawLine(end + 1, underline, end + 9, underline);
    }
}
