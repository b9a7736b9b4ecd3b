#pragma once
// The socket calls both sides share.

#include <sys/types.h>
#include <sys/un.h>

#include <string>

namespace w16::dde_socket {

// A non-blocking, close-on-exec Unix stream socket, or -1.
int NewSocket();
// True when the process at the other end of a connected socket runs as this user; *pid
// (when given) gets that process's id.
bool PeerIsOwnUser(int fd, pid_t* pid = nullptr);
// Fills in the address of a socket path; false when it is too long.
bool FillAddress(const std::string& path, sockaddr_un& address);

}  // namespace w16::dde_socket
