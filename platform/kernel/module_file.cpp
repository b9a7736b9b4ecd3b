/*
 * Works out once per process which host path the program was started by, and maps it to a DOS path
 * cut to the caller's room.
 */
#include "platform/kernel/module_file.h"

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "platform/kernel/dos_path.h"
#include "platform/kernel/host_search.h"
#include "platform/kernel/host_to_dos.h"
#include "platform/kernel/text_room.h"

namespace w16 {

namespace {

std::string StartedAs() {
  std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
  std::string first;
  std::getline(cmdline, first, '\0');
  // Made absolute now, against the folder the program was started in.
  std::error_code ec;
  if (first.find('/') != std::string::npos) return std::filesystem::absolute(first, ec).string();
  if (std::string found = SearchHostPath(first); !found.empty()) return found;
  char exe[PATH_MAX];
  // Last resort, with links already resolved; readlink adds no terminator, so its count sets the
  // length.
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  return n > 0 ? std::string(exe, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

const std::string& ModuleHostPath() {
  // The first call fixes the answer, so it must come before any change of the working folder,
  // which a relative first argument is resolved against.
  static const std::string hostPath = StartedAs();
  return hostPath;
}

std::string GetModuleFileName(std::size_t size) {
  const auto where = HostToDos(ModuleHostPath());
  if (!where) return FitRoom("", size);
  return FitRoom(FormatDosPath(where->drive, where->parts), size);
}

}  // namespace w16
