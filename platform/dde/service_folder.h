#pragma once
// Where the services of one user and one w16 root meet: a folder private to the user under
// $XDG_RUNTIME_DIR/w16 (else /tmp/w16-UID), named for the root, so that programs of another
// root never find each other's servers.

#include <string>
#include <string_view>

namespace w16 {

// The current root's real path: absolute, links followed.
std::string RealRootPath();

// The folder's name for the current root: a digest of the root's real path (links
// followed), so two roots are never taken for one, whatever names lead to them; the
// default roots of two homes differ like any other two roots.
std::string ServiceFolderKey();

// Makes the folder (mode 0700) when missing and checks that it is this user's own, not a
// link and not open to others; empty when it is not, with *problem (when given) naming the
// folder and what is wrong with it.
std::string PrivateServiceFolder(std::string* problem = nullptr);

// The socket of a service: its name in upper case, bytes other than letters, digits, '-'
// and '_' as %XX. Empty when the folder is unusable or the path too long for a socket,
// with *problem saying which.
std::string ServiceSocketPath(std::string_view service, std::string* problem = nullptr);

}  // namespace w16
