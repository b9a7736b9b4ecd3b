#include "platform/kernel/host_links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/kernel/atomic_file.h"

namespace w16 {

namespace {

// As many links as the host follows in one path before it calls it a loop.
constexpr int kMaxLinks = 40;

std::optional<std::string> RealPath(const std::string& path) {
  char real[PATH_MAX];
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
