#pragma once
// Where the services of one user and one w16 root meet: a folder private to the user under
// $XDG_RUNTIME_DIR/w16 (else /tmp/w16-UID), named for the root, so that programs of another
// root never find each other's servers.

#include <string>
#include <string_view>

namespace w16 {

// The folder's name for the current root: "default" for the root w16 uses when W16_ROOT
// is not set (so that the service manager's socket unit can name it), else a digest of the
// root's full path.
std::string ServiceFolderKey();

// Makes the folder (mode 0700) when missing and checks that it is this user's own, not a
// link and not open to others; empty when it is not.
std::string PrivateServiceFolder();

// The socket of a service: its name in upper case, bytes other than letters, digits, '-'
// and '_' as %XX. Empty when the folder is unusable or the path too long for a socket.
std::string ServiceSocketPath(std::string_view service);

}  // namespace w16
