// The desktop backend: the device screen in an SDL2 window, keys and mouse as the device's
// keys and stylus, and a real clock.
#pragma once
#include <memory>
#include <string>
#include "platform.h"

namespace platform::sdl {

// Null with the reason in *error when there is no display to open a window on, or only one
// that shows nothing. Scale 0: the largest that fits the desktop.
std::unique_ptr<Backend> create(int scale, std::string* error);
// The same window on whatever video driver SDL takes, one that shows nothing too (the tests
// take the dummy one). Null with the reason in *error when it cannot be opened.
std::unique_ptr<Backend> openWindow(int scale, std::string* error);

// From now on the window is not torn down: the program is ending through exit(), which Xlib
// calls when the display goes away, and a window torn down on a display that is gone has Xlib
// tell its loss again, or wait for ever. Registered with atexit once the backend is in use.
void leaveWindowAtExit();

// The status of a run whose display went away, as Xlib's own end gives.
constexpr int displayLostStatus = 1;
// From now on a lost X display, or a request it refuses (a window destroyed from outside), ends the
// program in its own line, not Xlib's.
void hearOfLostDisplay();
// The display went away: says so in one line and ends through exit(). The scores are safe by
// then, as a score is stored the moment its name entry opens.
[[noreturn]] void endForLostDisplay();

// The host keys and what they are on the device, for the help text.
std::string keyTable();

}  // namespace platform::sdl
