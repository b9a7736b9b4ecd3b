#include "platform/display/sdl/sdl_library.h"

#include <dlfcn.h>

namespace w16 {

namespace {

// The library SDL's development files link against; its soname stays across SDL 2 releases.
constexpr char kSdlLibrary[] = "libSDL2-2.0.so.0";

template <typename Function>
bool Bind(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(handle, name));
  return function != nullptr;
}

SdlLibrary& Library() {
  static SdlLibrary library;
  return library;
}

bool Load() {
  // Never closed: SDL's threads and handlers live until the process ends.
  void* handle = ::dlopen(kSdlLibrary, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return false;
  SdlLibrary& sdl = Library();
  bool complete = Bind(handle, "SDL_GetWindowWMInfo", sdl.GetWindowWMInfo);
#define W16_SDL_LOAD(name) complete = Bind(handle, "SDL_" #name, sdl.name) && complete;
  W16_SDL_FUNCTIONS(W16_SDL_LOAD)
#undef W16_SDL_LOAD
  return complete;
}

}  // namespace

bool LoadSdl() {
  static const bool loaded = Load();
  return loaded;
}

const SdlLibrary& Sdl() { return Library(); }

}  // namespace w16
