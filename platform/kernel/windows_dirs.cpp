/*
 * Gives the DOS names of the two Windows folders, creating them on the host at each request if
 * they are gone, so a caller can use the path at once.
 */
#include "platform/kernel/windows_dirs.h"

#include <sys/stat.h>

#include "platform/kernel/dos_errors.h"
#include "platform/kernel/dos_resolver.h"
#include "platform/kernel/text_room.h"

namespace w16 {

namespace {

constexpr const char* kWindowsDirectory = "C:\\WINDOWS";
constexpr const char* kSystemDirectory = "C:\\WINDOWS\\SYSTEM";

// Made quietly: these are the layer's own folders, not a program's mkdir.
void MakeWhenMissing(const char* dosPath) {
  const ResolvedPath r = ResolveDosPath(dosPath);
  if (r.error == ERROR_SUCCESS && !r.exists) ::mkdir(r.host.c_str(), 0777);
}

}  // namespace

std::string GetWindowsDirectory(std::size_t size) {
  MakeWhenMissing(kWindowsDirectory);
  return FitRoom(kWindowsDirectory, size);
}

std::string GetSystemDirectory(std::size_t size) {
  // The parent comes first, since mkdir makes one level only.
  MakeWhenMissing(kWindowsDirectory);
  MakeWhenMissing(kSystemDirectory);
  return FitRoom(kSystemDirectory, size);
}

}  // namespace w16
