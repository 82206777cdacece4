#pragma once
#include <cstdint>
#include "ce_types.h"

// The keys held down, as their events tell. A mode may clear a key's flag to take its press; a
// key still held sets it again as the device's key repeat did: first after a delay, so that a
// tapped key acts once, then at the repeat rate. Each press, the host's own repeats too, puts a
// key's next repeat off: the host repeats only the key pressed last, these the others.
class HeldKeys {
public:
    static constexpr int32_t repeatDelayMillis = 500;
    static constexpr int32_t repeatPeriodMillis = 50;

    void pressed(int32_t code);
    void released(int32_t code);
    // The keys whose repeat is due set their flags again.
    void repeatDue();
    void clear();

private:
    struct Key {
        bool held;
        DWORD due;
    };

    // A key's entry; null for a code no key sends.
    Key* entry(int32_t code);
    // The code of the key at an index of keys.
    static int32_t codeAt(int index);

    // The virtual keys, then the device's five (the soft keys, select, pound and star).
    static constexpr int virtualKeys = 256, deviceKeys = 5;
    Key keys[virtualKeys + deviceKeys] = {};
};
