#pragma once
// Kept apart because the X headers behind it define macros (None, Status, ...) that clash
// with ordinary names.

#include <SDL.h>

namespace w16 {

// The descriptor of the connection to the display server the window talks over (X11 or
// Wayland), or -1 for another.
int ConnectionDescriptor(SDL_Window* window);

}  // namespace w16
