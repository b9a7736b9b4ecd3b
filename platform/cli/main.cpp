#include <cstdio>
#include <cstring>
#include <string>

#include "platform/cli/commands.h"
#include "platform/cli/desktop_commands.h"
#include "platform/trace/process_trace.h"

namespace {

struct Command {
  const char* name;
  int (*run)(const w16::cli::Args&);  // null: the command runs in w16-desktop
  const char* usage;
};

const Command kCommands[] = {
    {"ini", w16::cli::RunIni,
     "ini get FILE SECTION KEY [--default D] [--size N]\n"
     "  ini keys FILE SECTION [--size N]\n"
     "  ini int FILE SECTION KEY [--default N]\n"
     "  ini set FILE SECTION KEY VALUE"},
    {"drives", w16::cli::RunDrives, "drives"},
    {"path", w16::cli::RunPath, "path DOSPATH"},
    {"exec", w16::cli::RunExec, "exec [--wait] COMMANDLINE"},
    {"help", nullptr, "help HELPFILE [CONTEXT]   (the help viewer)"},
    {"expand", w16::cli::RunExpand, "expand SRC DST | SRC... FOLDER   (SZDD expanded, other files copied as they are;\n"
     "    into a folder, APP.EX_ becomes APP.EXE)"},
    {"compress", w16::cli::RunCompress, "compress [--fast] SRC DST | SRC... FOLDER   (SZDD, as a distribution disk holds it;\n"
     "    into a folder, APP.EXE becomes APP.EX_)"},
    {"progman", nullptr, "progman --foreground | --list   (the Program Manager service)"},
    {"insert", w16::cli::RunInsert, "insert D: IMAGE   (a disc image into a cdrom drive)"},
    {"eject", w16::cli::RunEject, "eject D:"},
    {"autoplay", nullptr, "autoplay [--foreground]   (start a disc's program when it appears)"},
};

int Usage(std::FILE* to) {
  std::fprintf(to, "usage: w16 COMMAND ...\n");
  for (const Command& c : kCommands) std::fprintf(to, "  %s\n", c.usage);
  return to == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  const bool usage = argc < 2 || std::strcmp(argv[1], "--help") == 0 || (argc == 2 && std::strcmp(argv[1], "help") == 0);
  if (!usage && w16::cli::IsDesktopCommand(argv[1])) return w16::cli::RunOnDesktop(argv);
  w16::TraceProcessStartAndExit();
  if (argc < 2) return Usage(stderr);
  if (usage) return Usage(stdout);
  for (const Command& c : kCommands) {
    if (std::strcmp(argv[1], c.name) == 0) return c.run(w16::cli::Args(argv + 2, argv + argc));
  }
  std::fprintf(stderr, "w16: unknown command '%s'\n", argv[1]);
  return Usage(stderr);
}
