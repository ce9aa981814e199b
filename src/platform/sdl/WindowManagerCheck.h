// Whether a window manager looks after the window. On an X server without one (a bare Xvfb, a
// kiosk) nobody carries out a fullscreen request: SDL then reports the whole screen while the
// window keeps its size, and the game would be laid out for a screen it does not have.
#pragma once

#include <SDL.h>

namespace nb::sdl {

// False only when the window is on X11 and the root window names no window manager
// (_NET_SUPPORTING_WM_CHECK); true elsewhere, and when it cannot be told.
bool HasWindowManager(SDL_Window* window);

}  // namespace nb::sdl
