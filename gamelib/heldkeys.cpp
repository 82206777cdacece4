/*
 * Keeps, for each key code, whether the key is held and when its next repeat is due: pressed sets
 * both, released clears the flag, and repeatDue, run each frame, passes held keys that are due to
 * KeyState::holdKey and schedules their next repeat.
 */
#include "heldkeys.h"
#include "dcanvas.h"
#include "keystate.h"
#include "ticks.h"

using dfc::microedition::lcdui::DCanvas;

void HeldKeys::pressed(int32_t code) {
    if (Key* key = entry(code)) *key = Key{true, GetTickCount() + repeatDelayMillis};
}

void HeldKeys::released(int32_t code) {
    if (Key* key = entry(code)) key->held = false;
}

void HeldKeys::repeatDue() {
    for (int i = 0; i < virtualKeys + deviceKeys; ++i) {
        Key& key = keys[i];
        if (!key.held || millisSince(key.due) < 0) continue;
        KeyState::holdKey(codeAt(i));
        key.due = GetTickCount() + repeatPeriodMillis;
    }
}

void HeldKeys::clear() {
    for (Key& key : keys) key.held = false;
}

HeldKeys::Key* HeldKeys::entry(int32_t code) {
    if (code >= 0 && code < virtualKeys) return &keys[code];
    // Device codes map past the 256 virtual slots, so KEY_SOFT_LEFT + 2 goes to slot 258; any
    // other code gets null and is ignored.
    const int32_t device = code - DCanvas::KEY_SOFT_LEFT;
    return device >= 0 && device < deviceKeys ? &keys[virtualKeys + device] : nullptr;
}

int32_t HeldKeys::codeAt(int index) {
    return index < virtualKeys ? index : DCanvas::KEY_SOFT_LEFT + (index - virtualKeys);
}
