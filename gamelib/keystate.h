#pragma once
#include <cstdint>
#include "ce_types.h"
#include "dprimitives.h"

// The shared input state the shell, the menus and the games read and clear: one flag per
// key role, the key map, the two-digit code entry and the stylus.
//
// A press is read by at least one frame before its release takes effect: a press and its
// release that came between two frames (a quick click, a tapped key) count once, as a tap.
struct KeyState {
    static bool up, down, left, right, fire;
    static bool key0, key1, key3, key7, key9;
    static bool star, pound;
    static bool leftSoft, rightSoft;
    static bool pauseKey;
    static bool minusOneKey, minusTwoKey;
    // Set by every applied press; only the games clear it.
    static bool anyKey;
    static int32_t lastKey;

    // The key map, read from "/keys" at start-up.
    static int32_t leftSoftKey1, leftSoftKey2, rightSoftKey1, rightSoftKey2, middleSoftKey;

    // After the keys of the sequence, its last two entries take two typed digits.
    static dfc::lang::DintArrayPtr codeSequence;
    static int32_t codeSequencePos;
    static int32_t enteredNumber;
    static bool numberEntered;

    static int32_t pointerX, pointerY;
    static int32_t prevPointerX, prevPointerY;
    static bool pointerDown;
    static bool doubleTap;
    static bool pointerDragged;
    static DWORD lastPressTime;

    // A press of a key, and one of the stylus, that no frame has read yet: its release waits.
    static bool keyPressUnread, stylusPressUnread;
    // The stylus release that waits for its press to be read, and where it happened.
    static bool releaseWaiting;
    static int32_t releaseX, releaseY;
    // This frame's update did not read the input.
    static bool inputLeftUnread;
    // The press in progress, if any, belongs to a page gone: its drags do nothing.
    static bool pressDropped;
    // The last press was made on the page shown: a press soon after it makes a double tap.
    static bool pressedOnPage;
    // The page has turned and no frame has run since: a press now was made on the picture before.
    static bool pageJustTurned;

    // Applies one key event.
    static void handleKey(int32_t code, bool pressed);
    // A key still held acts again: its flags are set as by its press, which is not counted again
    // (no code entry, no anyKey).
    static void holdKey(int32_t code);

    static void stylusPressed(int32_t x, int32_t y);
    static void stylusReleased(int32_t x, int32_t y);
    static void stylusDragged(int32_t x, int32_t y);

    // Called by a mode whose update did not read the input this frame (a game that steps on
    // some frames only): what the frame was shown waits for the next one.
    static void leaveUnread();
    // The end of a frame's update: the presses it was shown have been read, and a double tap it
    // did not use is gone, unless it left them.
    static void endFrame();
    // At the start of a frame: presses are now made on the page shown, and the stylus release
    // that waited comes once a frame has read its press.
    static void startFrame();
    // Another page takes the input: a tap belongs to the page it was made on, so the tap in
    // progress goes with all its flags, a press still held does nothing until its release, the
    // next press makes no double tap with one before, and presses that come before the next
    // frame were made on the picture before and do nothing. Keys are left to wait.
    static void turnPage();

    // Presses closer together than this are a double tap.
    static constexpr int32_t doubleTapMillis = 300;

private:
    // True when the code sequence took the key as one of its digits.
    static bool enterCode(int32_t code);
    static void setSoftKeyFlag(int32_t code, bool pressed);
    static void setKeyFlag(int32_t code, bool pressed);
    static void releaseStylus(int32_t x, int32_t y);
};
