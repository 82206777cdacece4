// The display a window opens on, as one key however it is written.
#pragma once
#include <string>

namespace platform {

// The X display as X itself tells displays apart (no host, the host "unix" or the protocol
// "unix" are the local socket; a TCP protocol named or not is the same; the screen number does
// not count), then "+" and the Wayland socket without the runtime folder it lies in. Null or
// empty variables count as unset; a name X would not take is kept as written.
std::string displayKey(const char* xDisplay, const char* waylandDisplay, const char* runtimeFolder);

}  // namespace platform
