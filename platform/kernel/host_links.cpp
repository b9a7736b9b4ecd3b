#include "platform/kernel/host_links.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/kernel/atomic_file.h"

namespace w16 {

namespace {

// As many links as the host follows in one path before it calls it a loop.
constexpr int kMaxLinks = 40;

// The name the system gives what path opens: one open and one read of that name, where
// realpath reads every name on the way for links. Installing a file resolves where it
// goes, and the system calls of a deep folder were most of a small file's cost. realpath
// stands in where the process's descriptors have no names to read (no /proc).
std::optional<std::string> RealPath(const std::string& path) {
  char real[PATH_MAX];
  const int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
  if (fd < 0) return std::nullopt;  // errno tells why, as realpath's would
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(self.c_str(), real, sizeof real);
  ::close(fd);
  if (n > 0 && static_cast<std::size_t>(n) < sizeof real && real[0] == '/') return std::string(real, static_cast<std::size_t>(n));
  if (::realpath(path.c_str(), real) == nullptr) return std::nullopt;
  return std::string(real);
}

std::string Join(const std::string& folder, const std::string& name) {
  return (folder == "/" ? "" : folder) + "/" + name;
}

}  // namespace

std::optional<std::string> FollowLinks(const std::string& path) {
  std::string at = path;
  for (int links = 0; links <= kMaxLinks; ++links) {
    if (auto real = RealPath(at)) return real;
    if (errno != ENOENT) return std::nullopt;
    // The last name is missing, or is a link to something missing.
    const auto folder = RealPath(ParentFolder(at));
    if (!folder) return std::nullopt;
    const auto slash = at.find_last_of('/');
    const std::string entry = Join(*folder, slash == std::string::npos ? at : at.substr(slash + 1));
    struct stat st {};
    if (::lstat(entry.c_str(), &st) != 0) return errno == ENOENT ? std::optional(entry) : std::nullopt;
    if (!S_ISLNK(st.st_mode)) return std::nullopt;
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(entry.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return std::nullopt;
    target.resize(static_cast<std::size_t>(n));
    at = target.front() == '/' ? target : Join(*folder, target);
  }
  return std::nullopt;
}

bool PathInside(const std::string& folder, const std::string& path) {
  if (folder == "/") return true;
  return path == folder || (path.starts_with(folder) && path[folder.size()] == '/');
}

}  // namespace w16
