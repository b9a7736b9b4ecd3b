/*
 * Makes the Unix sockets and their addresses, and checks whose process is at the other end.
 */
#include "platform/dde/dde_socket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace w16::dde_socket {

int NewSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }

bool PeerIsOwnUser(int fd, pid_t* pid) {
  ucred cred{};
  socklen_t size = sizeof cred;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 || cred.uid != ::getuid()) return false;
  if (pid) *pid = cred.pid;
  return true;
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  // The path must leave room for a closing NUL, which the zeroed address supplies: a 108-byte
  // sun_path takes 107 characters.
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.data(), path.size());
  return true;
}

}  // namespace w16::dde_socket
