#include "platform/dde/w16_program.h"

#include <unistd.h>

#include <filesystem>
#include <string_view>

#include "platform/kernel/host_search.h"

namespace w16 {

namespace {

// What the kernel appends to the link of a process whose program file was removed or
// renamed over; the path before it is where the program was started from.
constexpr std::string_view kDeleted = " (deleted)";

bool Executable(const std::string& path) { return !path.empty() && ::access(path.c_str(), X_OK) == 0; }

}  // namespace

std::string OwnProgramPath() {
  std::error_code ec;
  std::string path = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  if (ec) return {};
  if (path.ends_with(kDeleted)) path.resize(path.size() - kDeleted.size());
  return path;
}

std::string W16ProgramPath() {
  const std::string own = OwnProgramPath();
  const std::filesystem::path ownPath(own);
  if (ownPath.filename() == "w16") return own;
  const std::string beside = (ownPath.parent_path() / "w16").string();
  if (!own.empty() && Executable(beside)) return beside;
  if (Executable(W16_INSTALLED_PROGRAM)) return W16_INSTALLED_PROGRAM;
  // A copy of a w16 program elsewhere (setup on a product's disc) finds w16 as a shell would.
  return SearchHostPath("w16");
}

}  // namespace w16
