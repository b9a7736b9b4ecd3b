/*
 * Works out the socket path at which a service is met. The root is resolved to its real path and
 * digested into a key, the key names a folder inside a per-user base folder, and the escaped
 * service name goes below that. Both folders are made and checked on each request. A failed folder
 * or length check comes back as an empty string, with the cause in problem when the caller passed
 * one.
 */
#include "platform/dde/service_folder.h"

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/dde/name_digest.h"
#include "platform/kernel/w16_root.h"

namespace w16 {

namespace {

std::string FullPath(const std::string& path) {
  std::error_code ec;
  const auto full = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
  return ec ? path : full.string();
}

// A folder that exists or is made with mode 0700 and is this user's alone; else false,
// with *problem naming it and the cause.
bool PrivateFolder(const std::string& path, std::string* problem) {
  const auto fail = [&](const std::string& cause) {
    if (problem) *problem = path + ": " + cause;
    return false;
  };
  // An existing entry is no error yet, since the checks below decide whether it can be used.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return fail(std::strerror(errno));
  struct stat st {};
  // lstat looks at the entry itself, so a link shows up as a link instead of being judged by its
  // target.
  if (::lstat(path.c_str(), &st) != 0) return fail(std::strerror(errno));
  if (S_ISLNK(st.st_mode)) return fail("is a symbolic link");
  if (!S_ISDIR(st.st_mode)) return fail("is not a folder");
  if (st.st_uid != ::getuid()) return fail("belongs to another user");
  if ((st.st_mode & 077) != 0) return fail("is open to other users (its mode must be 0700)");
  return true;
}

}  // namespace

std::string RealRootPath() { return FullPath(W16Root()); }

std::string ServiceFolderKey() {
  // Asked for every socket and menu file name: the root's path is worked out again only
  // when the root named in the environment changes.
  static thread_local std::string lastRoot, lastKey;
  const std::string root = W16Root();
  if (lastKey.empty() || root != lastRoot) {
    lastKey = NameDigest(RealRootPath());
    lastRoot = root;
  }
  return lastKey;
}

std::string PrivateServiceFolder(std::string* problem) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string base = runtime && *runtime ? std::string(runtime) + "/w16"
                                               : "/tmp/w16-" + std::to_string(::getuid());
  // The base comes first because mkdir makes only the last folder of a path.
  if (!PrivateFolder(base, problem)) return {};
  const std::string folder = base + "/dde-" + ServiceFolderKey();
  return PrivateFolder(folder, problem) ? folder : std::string();
}

std::string ServiceSocketPath(std::string_view service, std::string* problem) {
  if (service.empty()) return {};
  const std::string folder = PrivateServiceFolder(problem);
  if (folder.empty()) return {};
  std::string path = folder + "/";
  for (unsigned char c : service) {
    if (std::isalnum(c) || c == '-' || c == '_') {
      path += static_cast<char>(std::toupper(c));
    } else {
      // Holds a percent sign, two hex digits and the ending zero: "My App" becomes MY%20APP.
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      path += escaped;
    }
  }
  // Strictly less leaves room for the ending zero: with a sun_path of 108 bytes, 107 characters
  // pass and 108 do not.
  if (path.size() < sizeof(sockaddr_un{}.sun_path)) return path;
  if (problem) *problem = path + ": too long for a socket path (the runtime folder's path is too long)";
  return {};
}

}  // namespace w16
