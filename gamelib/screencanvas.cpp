/*
 * Routes the canvas's input callbacks into the shared key state. Key events are queued and also
 * tracked as held, and processKeys, run once a frame, starts the frame, applies at most one queued
 * event and lets held keys repeat. The screen's graphics and size are also kept in statics, along
 * with the fonts that loadFonts fills and font and drawn read.
 */
#include "screencanvas.h"
#include "gameinterface.h"
#include "gamelib.h"
#include "imagefont.h"
#include "keystate.h"

using dfc::lang::DStringPtr;
using dfc::microedition::lcdui::DGraphicsPtr;

int32_t ScreenCanvas::screenWidth = 0;
int32_t ScreenCanvas::screenHeight = 0;
DGraphicsPtr ScreenCanvas::screenGraphics;
ImageFontArrayPtr ScreenCanvas::fonts;
KeyQueue ScreenCanvas::keyQueue;
HeldKeys ScreenCanvas::heldKeys;

ScreenCanvas::ScreenCanvas() {
    // These statics take the values of the canvas constructed last.
    screenGraphics = getGraphics();
    screenWidth = width;
    screenHeight = height;
    // Key events and held keys from before this canvas are dropped.
    keyQueue.clear();
    heldKeys.clear();
}

void ScreenCanvas::pointerPressed(int x, int y) { KeyState::stylusPressed(x, y); }

void ScreenCanvas::pointerReleased(int x, int y) { KeyState::stylusReleased(x, y); }

void ScreenCanvas::pointerDragged(int x, int y) { KeyState::stylusDragged(x, y); }

void ScreenCanvas::keyPressed(int code) {
    keyQueue.append(code, true);
    heldKeys.pressed(code);
}

void ScreenCanvas::keyReleased(int code) {
    keyQueue.append(code, false);
    heldKeys.released(code);
}

// A repeat is handled as a fresh press: it is queued and recorded as held again.
void ScreenCanvas::keyRepeated(int code) { keyPressed(code); }

void ScreenCanvas::processKeys() {
    KeyState::startFrame();
    // A release waits while no frame has read the press before it.
    const KeyQueue::Entry* next = keyQueue.next();
    KeyQueue::Entry entry;
    // When the oldest event is a release and no frame has read the key's press yet, nothing is
    // taken this frame, so a quick press and release still counts as a tap.
    if (!(next && !next->pressed && KeyState::keyPressUnread) && keyQueue.take(&entry))
        KeyState::handleKey(entry.code, entry.pressed != 0);
    heldKeys.repeatDue();
}

void ScreenCanvas::repaint() {
    // The mode is held for the call: painting may end it.
    if (GameInterfacePtr mode = GameLib::currentMode) mode->paint();
    DCanvas::repaint();
}

void ScreenCanvas::loadFonts() {
    static const char16_t* const names[] = {u"/fonts/menu", u"/fonts/menusel", u"/fonts/hud0", u"/fonts/hud1",
                                            u"/fonts/num0", u"/fonts/num1",    u"/fonts/small"};
    constexpr int count = sizeof names / sizeof names[0];
    fonts = new ImageFontArray(count);
    for (int i = 0; i < count; ++i) {
        ImageFontPtr made = new ImageFont();
        // The small font alone keeps its small letters and has a spacing of 1.
        if (i == smallFont) {
            made->spacing = 1;
            made->upperCase = false;
        }
        made->load(DStringPtr(names[i]));
        fonts[i] = made;
    }
}

ImageFontPtr ScreenCanvas::font(int index) { return fonts[index]; }

bool ScreenCanvas::drawn(char16_t c) {
    // Before loadFonts has run, every character counts as drawn.
    if (!fonts) return true;
    for (int i = 0; i < fonts->length; ++i)
        if (fonts[i] && fonts[i]->draws(c)) return true;
    return false;
}
