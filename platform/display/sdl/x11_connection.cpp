/*
 * Finds the X11 socket behind an SDL window, for event waiting.
 */
#include "platform/display/sdl/x11_connection.h"

#include <SDL_syswm.h>

#include "platform/display/sdl/sdl_library.h"

namespace w16 {

int ConnectionDescriptor(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL rejects the query unless the version is filled in.
  SDL_VERSION(&info.version);
  if (!Sdl().GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
  return ConnectionNumber(info.info.x11.display);
}

}  // namespace w16
