// w16-desktop: the w16 tool's commands that draw or serve the desktop. Started by w16 in
// its own place (see desktop_commands.h), with w16's arguments.

#include <cstdio>
#include <cstring>

#include "platform/cli/commands.h"

namespace {

struct Command {
  const char* name;
  int (*run)(const w16::cli::Args&);
};

constexpr Command kCommands[] = {
    {"help", w16::cli::RunHelp},
    {"progman", w16::cli::RunProgman},
    {"autoplay", w16::cli::RunAutoplay},
    {"insert", w16::cli::RunInsert},
    {"eject", w16::cli::RunEject},
    {"uninstall", w16::cli::RunUninstall},
};

}  // namespace

int main(int argc, char** argv) {
  for (const Command& c : kCommands) {
    if (argc >= 2 && std::strcmp(argv[1], c.name) == 0) return c.run(w16::cli::Args(argv + 2, argv + argc));
  }
  std::fprintf(stderr, "w16-desktop: runs the desktop commands of w16 (help, progman, autoplay, insert, eject, uninstall); see w16 --help\n");
  return 2;
}
