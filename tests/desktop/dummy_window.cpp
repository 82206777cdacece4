/*
 * Installs the desktop backend on SDL's dummy video driver, finds its window, and builds key
 * events shaped as SDL makes them, for tests that drive the program through SDL's own event queue.
 */
#include "dummy_window.h"
#include <cstdlib>
#include "platform.h"
#include "sdlbackend.h"

bool useDummyWindow(const std::string& runtimeFolder, const char* profile, std::string* error) {
    // Both variables are set before openWindow, so SDL's video start sees the dummy driver and the
    // runtime folder that holds the lock.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
    platform::selectProfile(*platform::findProfile(profile));
    platform::resetState();
    auto backend = platform::sdl::openWindow(1, error);
    if (!backend) return false;
    platform::useBackend(std::move(backend));
    return true;
}

SDL_Window* dummyWindow() {
    SDL_Window* window = nullptr;
    // Window ids are tried from 1 up to 99, and the first that names a window is returned; null if
    // none does.
    for (Uint32 id = 1; !window && id < 100; ++id) window = SDL_GetWindowFromID(id);
    return window;
}

SDL_Event hostKeyEvent(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = code;
    return e;
}
