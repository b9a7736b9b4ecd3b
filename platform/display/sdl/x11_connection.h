#pragma once
// Kept apart because the X headers behind it define macros (None, Status, ...) that clash
// with ordinary names.

#include <SDL.h>

namespace w16 {

// The descriptor of the X connection the window talks over, or -1 when it is not on X11.
int ConnectionDescriptor(SDL_Window* window);

}  // namespace w16
