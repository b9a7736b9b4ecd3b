#pragma once
// libsystemd, loaded by a program that serves DDE conversations, when it first looks for
// the sockets the service manager handed over: every other start of w16, tuvo and setup
// maps none of libsystemd's libraries (its compression and cryptography ones among them).

#include <systemd/sd-daemon.h>

namespace w16 {

struct SystemdLibrary {
  decltype(&::sd_listen_fds) listenFds = nullptr;
  decltype(&::sd_is_socket_unix) isSocketUnix = nullptr;
};

// The loaded functions; null when libsystemd cannot be loaded, which is then as if the
// service manager handed nothing over.
const SystemdLibrary* Systemd();

}  // namespace w16
