#include "platform/dde/service_folder.h"

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

// A folder that exists or is made with mode 0700 and is this user's alone.
bool PrivateFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

}  // namespace

std::string ServiceFolderKey() {
  const std::string root = FullPath(W16Root());
  if (root == FullPath(DefaultW16Root())) return "default";
  return NameDigest(root);
}

std::string PrivateServiceFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string base = runtime && *runtime ? std::string(runtime) + "/w16"
                                               : "/tmp/w16-" + std::to_string(::getuid());
  if (!PrivateFolder(base)) return {};
  const std::string folder = base + "/dde-" + ServiceFolderKey();
  return PrivateFolder(folder) ? folder : std::string();
}

std::string ServiceSocketPath(std::string_view service) {
  if (service.empty()) return {};
  const std::string folder = PrivateServiceFolder();
  if (folder.empty()) return {};
  std::string path = folder + "/";
  for (unsigned char c : service) {
    if (std::isalnum(c) || c == '-' || c == '_') {
      path += static_cast<char>(std::toupper(c));
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      path += escaped;
    }
  }
  return path.size() < sizeof(sockaddr_un{}.sun_path) ? path : std::string();
}

}  // namespace w16
