#include "platform/display/sdl/display_connection.h"

#include <dlfcn.h>

#include <SDL_syswm.h>

#include "platform/display/sdl/sdl_library.h"

namespace w16 {

namespace {

// The Wayland client library is SDL's, already loaded with it: looked up, never loaded here.
int WaylandDescriptor(wl_display* display) {
  void* library = ::dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
  if (!library) return -1;
  const auto getFd = reinterpret_cast<int (*)(wl_display*)>(::dlsym(library, "wl_display_get_fd"));
  const int fd = getFd ? getFd(display) : -1;
  ::dlclose(library);
  return fd;
}

}  // namespace

int ConnectionDescriptor(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!Sdl().GetWindowWMInfo(window, &info)) return -1;
  if (info.subsystem == SDL_SYSWM_X11) return ConnectionNumber(info.info.x11.display);
  if (info.subsystem == SDL_SYSWM_WAYLAND) return WaylandDescriptor(info.info.wl.display);
  return -1;
}

}  // namespace w16
