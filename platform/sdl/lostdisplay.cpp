#include <X11/Xlib.h>
#include <cstdlib>
#include <unistd.h>
#include "sdlbackend.h"

namespace platform::sdl {
namespace {

// Xlib ends the program itself should this return.
int displayLost(Display*) { endForLostDisplay(); }

}  // namespace

void hearOfLostDisplay() { XSetIOErrorHandler(displayLost); }

void endForLostDisplay() {
    static const char line[] = "mossyard: the display has gone away; the program ends, its scores and options kept\n";
    // Inside Xlib: nothing that may reach the display again, nor allocate.
    (void)!write(STDERR_FILENO, line, sizeof line - 1);
    std::exit(displayLostStatus);
}

}  // namespace platform::sdl
