// The program's own window, as the frame makes it: class "GameEngine", title "Mossvane". The
// backend posts the host's input to it, and with a backend that lets one copy run, making it takes
// the lock of the running copy. Null when that lock is another copy's.
#pragma once
#include "ce.h"

HWND openProgramWindow();
