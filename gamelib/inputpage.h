#pragma once
#include <cstdint>

// The page the input is read on: a page of a menu, or the current mode's own picture when no
// menu read the input in a frame. A tap is used only by the page it was made on: whenever the
// input is read on another page than before, the key state turns the page.
class InputPage {
public:
    // A menu reads the input on one of its pages.
    static void readBy(const void* menu, int32_t page);
    // The end of a frame's update; modeChanged when another mode took the current one's place.
    static void endFrame(bool modeChanged);
    // As at start-up: no page read the input yet.
    static void reset();

private:
    static void show(const void* menu, int32_t page);

    // The menu whose page read the input last; null for the mode's own picture.
    static const void* menu;
    static int32_t page;
    // A menu read the input in this frame.
    static bool menuRead;
};
