/*
 * Looks the first word up in one table and either runs the command in this process or hands the
 * whole command line to w16-desktop. The same table feeds the general usage, each command's own
 * usage and the check of its options. Commands with a null run have their options checked in main
 * and then go through RunOnDesktop, which replaces the process; the others pass through Run. Usage
 * that was asked for ends with status 0, usage shown for a mistake with 2.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/cli/commands.h"
#include "platform/cli/desktop_commands.h"
#include "platform/cli/option_check.h"
#include "platform/trace/process_trace.h"

namespace {

struct Command {
  const char* name;
  int (*run)(const w16::cli::Args&);  // null: the command runs in w16-desktop
  // VerbUsage relies on the layout: the first line follows "usage: w16 ", and a later line counts
  // as another form only if it starts with two blanks, the name and a blank.
  const char* usage;
  // The options the command knows, blank-separated; "=" after one means it takes the next
  // word as its value. None given: the command takes no options.
  const char* options = nullptr;
};

// A name with a null run needs an entry in the table of desktop_main.cpp too, or w16-desktop
// answers it with its own usage line and status 2.
const Command kCommands[] = {
    {"ini", w16::cli::RunIni,
     "ini get FILE SECTION KEY [--default D] [--size N]\n"
     "  ini keys FILE SECTION [--size N]\n"
     "  ini int FILE SECTION KEY [--default N]\n"
     "  ini set FILE SECTION KEY VALUE\n"
     "    (a profile file on a host path; -- ends the options)",
     "--default= --size="},
    {"drives", w16::cli::RunDrives, "drives   (the drive map: letter, type, folder, ready, label)"},
    {"path", w16::cli::RunPath, "path DOSPATH   (the host path of a DOS path)"},
    {"exec", w16::cli::RunExec, "exec [--wait] COMMANDLINE   (starts a program as WinExec does)", "--wait"},
    {"help", nullptr, "help HELPFILE [CONTEXT]   (the help viewer)"},
    {"expand", w16::cli::RunExpand,
     "expand [--sync] SRC DST | SRC... FOLDER   (SZDD expanded, other files copied as they are;\n"
     "    into a folder, APP.EX_ becomes APP.EXE; --sync: on the disk when it ends)",
     "--sync"},
    {"compress", w16::cli::RunCompress,
     "compress [--fast] [--sync] SRC DST | SRC... FOLDER   (SZDD, as a distribution disk holds it;\n"
     "    into a folder, APP.EXE becomes APP.EX_)",
     "--fast --sync"},
    {"progman", nullptr, "progman [--foreground | --list]   (the Program Manager service)", "--foreground --list"},
    {"insert", nullptr,
     "insert D: IMAGE | --run IMAGE   (a disc image into a cdrom drive; --run: open it with tuvo, eject after)",
     "--run"},
    {"eject", nullptr, "eject D:   (takes the disc image out of the drive)"},
    {"uninstall", nullptr, "uninstall [--list | NAME]   (list the installed products, or remove one)", "--list"},
    {"autoplay", nullptr, "autoplay [--foreground | --status | --stop]   (start a disc's program when it appears)",
     "--foreground --status --stop"},
};

int Usage(std::FILE* to) {
  std::fprintf(to, "usage: w16 COMMAND ...\n");
  for (const Command& c : kCommands) std::fprintf(to, "  %s\n", c.usage);
  std::fprintf(to, "w16 COMMAND --help shows one command's usage.\n");
  return to == stdout ? 0 : 2;
}

// One command's usage; its further forms (the lines that start with its name) are
// written out as whole command lines.
int VerbUsage(const Command& c, std::FILE* to) {
  const std::string usage = c.usage, form = std::string("  ") + c.name + " ";
  std::size_t start = 0;
  for (bool first = true; start < usage.size(); first = false) {
    // At the last line find gives npos, which min cuts to the size; start then becomes size + 1
    // and ends the loop.
    const std::size_t end = std::min(usage.find('\n', start), usage.size());
    const std::string line = usage.substr(start, end - start);
    if (first) std::fprintf(to, "usage: w16 %s\n", line.c_str());
    else if (line.rfind(form, 0) == 0) std::fprintf(to, "       w16 %s\n", line.c_str() + 2);
    else std::fprintf(to, "%s\n", line.c_str());
    start = end + 1;
  }
  return to == stdout ? 0 : 2;
}

int Run(const Command& c, const w16::cli::Args& args) {
  const w16::cli::OptionCheck check = w16::cli::CheckOptions(args, c.options ? c.options : "");
  if (!check.unknown.empty()) {
    std::fprintf(stderr, "w16 %s: unknown option '%s'\n", c.name, check.unknown.c_str());
    return VerbUsage(c, stderr);
  }
  if (check.help) return VerbUsage(c, stdout);
  // run is not null here: main sends a desktop command this way only for an unknown option or a
  // request for help, and both have returned above.
  return c.run(args);
}

const Command* FindCommand(int argc, char** argv) {
  for (const Command& c : kCommands) {
    if (argc >= 2 && std::strcmp(argv[1], c.name) == 0) return &c;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const Command* command = FindCommand(argc, argv);
  // With no command argc is 1, and the range from argv + 1 to argv + 1 is empty; a plain argv + 2
  // would start past its end.
  const w16::cli::Args args(argv + std::min(argc, 2), argv + argc);
  // A desktop command runs in w16-desktop, which traces its own start; its usage and its
  // options are answered here.
  if (command && command->run == nullptr) {
    const w16::cli::OptionCheck check = w16::cli::CheckOptions(args, command->options ? command->options : "");
    // Bare "w16 help" is left out: it means the general usage below, not the viewer.
    if (check.unknown.empty() && !check.help && !(argc == 2 && std::strcmp(argv[1], "help") == 0))
      return w16::cli::RunOnDesktop(argv);
  }
  w16::TraceProcessStartAndExit();
  // Has to come before argv[1] is made a string, as that pointer is null when no command is given.
  if (argc < 2) return Usage(stderr);
  const std::string verb = argv[1];
  if (w16::cli::RequestsUsage(verb) || (argc == 2 && verb == "help")) return Usage(stdout);
  if (command) return Run(*command, args);
  std::fprintf(stderr, "w16: unknown command '%s'\n", argv[1]);
  return Usage(stderr);
}
