#include "platform/cli/desktop_commands.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace w16::cli {

namespace {

constexpr const char* kDesktopProgram = "w16-desktop";

}  // namespace

int RunOnDesktop(char** argv) {
  // Beside the w16 file itself, wherever a link to it was started from.
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  const std::string selfPath(self, n > 0 ? static_cast<std::size_t>(n) : 0);
  const std::string program = selfPath.substr(0, selfPath.find_last_of('/') + 1) + kDesktopProgram;
  ::execv(program.c_str(), argv);
  std::fprintf(stderr, "w16 %s: cannot start %s: %s\n", argv[1], program.c_str(), std::strerror(errno));
  return 127;
}

}  // namespace w16::cli
