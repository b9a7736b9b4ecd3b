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
};

}  // namespace

int main(int argc, char** argv) {
  for (const Command& c : kCommands) {
    if (argc >= 2 && std::strcmp(argv[1], c.name) == 0) return c.run(w16::cli::Args(argv + 2, argv + argc));
  }
  std::fprintf(stderr, "w16-desktop: runs the commands help, progman and autoplay of w16; see w16 --help\n");
  return 2;
}
