/*
 * Turns key and stylus events into the flags a frame's update reads. A key sets one flag, found
 * from its game action or its digit. A run of keys matching codeSequence and then two digits
 * records a two-digit number instead. A stylus release that arrives before any frame has read its
 * press waits until startFrame. Each frame runs startFrame, then the update, which may call
 * leaveUnread to keep its presses for the next frame, then endFrame. turnPage clears the pointer
 * state and drops a press made in the same frame.
 */
#include "keystate.h"
#include "dcanvas.h"
#include "ticks.h"

using dfc::microedition::lcdui::DCanvas;

bool KeyState::up = false;
bool KeyState::down = false;
bool KeyState::left = false;
bool KeyState::right = false;
bool KeyState::fire = false;
bool KeyState::key0 = false;
bool KeyState::key1 = false;
bool KeyState::key3 = false;
bool KeyState::key7 = false;
bool KeyState::key9 = false;
bool KeyState::star = false;
bool KeyState::pound = false;
bool KeyState::leftSoft = false;
bool KeyState::rightSoft = false;
bool KeyState::pauseKey = false;
bool KeyState::minusOneKey = false;
bool KeyState::minusTwoKey = false;
bool KeyState::anyKey = false;
int32_t KeyState::lastKey = 0;
int32_t KeyState::leftSoftKey1 = DCanvas::KEY_SOFT_LEFT;
int32_t KeyState::leftSoftKey2 = 0;
int32_t KeyState::rightSoftKey1 = DCanvas::KEY_SOFT_RIGHT;
int32_t KeyState::rightSoftKey2 = 0;
int32_t KeyState::middleSoftKey = DCanvas::KEY_SELECT;
dfc::lang::DintArrayPtr KeyState::codeSequence;
int32_t KeyState::codeSequencePos = 0;
int32_t KeyState::enteredNumber = 0;
bool KeyState::numberEntered = false;
int32_t KeyState::pointerX = 0;
int32_t KeyState::pointerY = 0;
int32_t KeyState::prevPointerX = 0;
int32_t KeyState::prevPointerY = 0;
bool KeyState::pointerDown = false;
bool KeyState::doubleTap = false;
bool KeyState::pointerDragged = false;
DWORD KeyState::lastPressTime = 0;
bool KeyState::keyPressUnread = false;
bool KeyState::stylusPressUnread = false;
bool KeyState::releaseWaiting = false;
int32_t KeyState::releaseX = 0;
int32_t KeyState::releaseY = 0;
bool KeyState::inputLeftUnread = false;
bool KeyState::pressDropped = false;
bool KeyState::pressedOnPage = false;
bool KeyState::pageJustTurned = false;

void KeyState::handleKey(int32_t code, bool pressed) {
    if (pressed) keyPressUnread = true;
    // Only a digit taken into the last two slots of the sequence is kept from setting flags; the
    // keys of the sequence's prefix still act.
    if (pressed && enterCode(code)) return;
    // Code -1 sets pauseKey and also goes through setSoftKeyFlag like any other code.
    if (code == -1) pauseKey = pressed;
    setSoftKeyFlag(code, pressed);
    setKeyFlag(code, pressed);
    if (pressed) anyKey = true;
    lastKey = code;
}

void KeyState::holdKey(int32_t code) {
    setSoftKeyFlag(code, true);
    setKeyFlag(code, true);
}

bool KeyState::enterCode(int32_t code) {
    if (!codeSequence) return false;
    dfc::lang::DintArray& sequence = *codeSequence;
    const int n = sequence.length;
    // An out-of-range position, for example after codeSequence was replaced by a shorter one,
    // starts over.
    if (codeSequencePos < 0 || codeSequencePos >= n) codeSequencePos = 0;
    // The last two slots take digits, and the slots before must match exactly. Example: sequence
    // {'*','#',0,0} with presses '*', '#', '4', '2' stores 4 and 2 and gives enteredNumber 42.
    if (codeSequencePos >= n - 2) {
        // Only a digit completes the entry; anything else starts the sequence over.
        if (code < '0' || code > '9') {
            codeSequencePos = 0;
            return false;
        }
        sequence[codeSequencePos++] = code - '0';
        if (codeSequencePos == n) {
            codeSequencePos = 0;
            enteredNumber = 10 * sequence[n - 2] + sequence[n - 1];
            numberEntered = true;
        }
        return true;
    }
    // A mismatch starts again from the first slot.
    codeSequencePos = sequence[codeSequencePos] == code ? codeSequencePos + 1 : 0;
    return false;
}

void KeyState::setSoftKeyFlag(int32_t code, bool pressed) {
    // Soft keys are checked first; the chains set at most one flag per code.
    if (code == leftSoftKey1 || code == leftSoftKey2)
        leftSoft = pressed;
    else if (code == rightSoftKey1 || code == rightSoftKey2)
        rightSoft = pressed;
    else if (code == -1)
        minusOneKey = pressed;
    else if (code == -2)
        minusTwoKey = pressed;
}

void KeyState::setKeyFlag(int32_t code, bool pressed) {
    const int action = DCanvas::getGameAction(code);
    // The first matching branch wins, so a code is never both a direction and fire.
    if (action == DCanvas::UP || code == '2')
        up = pressed;
    else if (action == DCanvas::LEFT || code == '4')
        left = pressed;
    else if (action == DCanvas::RIGHT || code == '6')
        right = pressed;
    else if (code == '0')
        key0 = pressed;
    else if (action == DCanvas::DOWN || code == '8')
        down = pressed;
    else if (action == DCanvas::FIRE || code == '5' || code == middleSoftKey)
        fire = pressed;
    else if (code == '3')
        key3 = pressed;
    else if (code == '1')
        key1 = pressed;
    else if (code == '7')
        key7 = pressed;
    else if (code == '9')
        key9 = pressed;
    else if (code == DCanvas::KEY_STAR)
        star = pressed;
    else if (code == DCanvas::KEY_POUND)
        pound = pressed;
}

void KeyState::stylusPressed(int32_t x, int32_t y) {
    // A press in the frame the page turned is dropped, and its drags are ignored through
    // pressDropped.
    pressDropped = pageJustTurned;
    if (pressDropped) return;
    // A release still waiting belongs to a press no frame has read: this one takes its place.
    releaseWaiting = false;
    stylusPressUnread = true;
    pointerX = prevPointerX = x;
    pointerY = prevPointerY = y;
    pointerDown = true;
    // A double tap needs an earlier press on the same page within doubleTapMillis.
    doubleTap = pressedOnPage && millisSince(lastPressTime) < doubleTapMillis;
    pressedOnPage = true;
    lastPressTime = GetTickCount();
}

void KeyState::stylusReleased(int32_t x, int32_t y) {
    // The release waits while its press is unread, so that frame still sees pointerDown.
    if (stylusPressUnread) {
        releaseWaiting = true;
        releaseX = x;
        releaseY = y;
        return;
    }
    releaseStylus(x, y);
}

void KeyState::releaseStylus(int32_t x, int32_t y) {
    releaseWaiting = false;
    pointerX = x;
    pointerY = y;
    pointerDragged = false;
    pointerDown = false;
}

void KeyState::stylusDragged(int32_t x, int32_t y) {
    if (pressDropped) return;
    prevPointerX = pointerX;
    prevPointerY = pointerY;
    pointerX = x;
    pointerY = y;
    pointerDragged = true;
    pointerDown = true;
}

void KeyState::leaveUnread() { inputLeftUnread = true; }

// Without leaveUnread, presses and any double tap end with the frame.
void KeyState::endFrame() {
    if (!inputLeftUnread) {
        keyPressUnread = stylusPressUnread = false;
        // A double tap is for the frame that reads it: one its page had no use for then does
        // not act by itself later (a shot once the one in flight has landed).
        doubleTap = false;
    }
    inputLeftUnread = false;
}

void KeyState::startFrame() {
    pageJustTurned = false;
    // A waiting release is applied once its press has been read.
    if (releaseWaiting && !stylusPressUnread) releaseStylus(releaseX, releaseY);
}

void KeyState::turnPage() {
    pointerDown = doubleTap = pointerDragged = false;
    pressDropped = true;
    // Clearing pressedOnPage keeps two taps on different pages from counting as a double tap.
    pressedOnPage = false;
    pageJustTurned = true;
}
