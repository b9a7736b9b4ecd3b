#include "platform/dde/systemd_library.h"

#include <dlfcn.h>

namespace w16 {

namespace {

// The library libsystemd's development files link against.
constexpr char kSystemdLibrary[] = "libsystemd.so.0";

const SystemdLibrary* Load() {
  // Never closed: the functions are kept for the life of the process.
  void* handle = ::dlopen(kSystemdLibrary, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  static SystemdLibrary library;
  library.listenFds = reinterpret_cast<decltype(library.listenFds)>(::dlsym(handle, "sd_listen_fds"));
  library.isSocketUnix = reinterpret_cast<decltype(library.isSocketUnix)>(::dlsym(handle, "sd_is_socket_unix"));
  return library.listenFds && library.isSocketUnix ? &library : nullptr;
}

}  // namespace

const SystemdLibrary* Systemd() {
  static const SystemdLibrary* loaded = Load();
  return loaded;
}

}  // namespace w16
