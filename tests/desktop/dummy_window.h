// The desktop backend on SDL's dummy video driver, which shows nothing but takes the window's
// events as a real one does.
#pragma once
#include <SDL.h>
#include <string>

// Installs the backend with a window of the profile's screen at scale 1; its lock lies in the
// given runtime folder. False, with the reason in *error, when the window cannot be opened.
bool useDummyWindow(const std::string& runtimeFolder, const char* profile, std::string* error);
// The backend's SDL window; null when none is open.
SDL_Window* dummyWindow();
// A host key's event, as SDL makes it when the key goes down or up.
SDL_Event hostKeyEvent(Uint32 type, SDL_Keycode code);
