#include <X11/Xlib.h>
#include <cstdlib>
#include <unistd.h>
#include "sdlbackend.h"

namespace platform::sdl {
namespace {

[[noreturn]] void endSaying(const char* line, size_t length) {
    // Inside Xlib: nothing that may reach the display again, nor allocate.
    (void)!write(STDERR_FILENO, line, length);
    std::exit(displayLostStatus);
}

// Xlib ends the program itself should this return.
int displayLost(Display*) { endForLostDisplay(); }

// A request the display refused, as every one is once another program has destroyed the window:
// the program cannot go on, and ends as on a lost display, in its own words.
int requestRefused(Display*, XErrorEvent*) {
    static const char line[] = "mossyard: the display refused a request for the window, as when another program has "
                               "destroyed it; the program ends, its scores and options kept\n";
    endSaying(line, sizeof line - 1);
}

}  // namespace

void hearOfLostDisplay() {
    XSetIOErrorHandler(displayLost);
    XSetErrorHandler(requestRefused);
}

void endForLostDisplay() {
    static const char line[] = "mossyard: the display has gone away; the program ends, its scores and options kept\n";
    endSaying(line, sizeof line - 1);
}

}  // namespace platform::sdl
