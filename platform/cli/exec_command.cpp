// w16 exec: a command line run through WinExec, optionally waiting for the program's end.

#include <cstdio>
#include <cstring>

#include "platform/cli/commands.h"
#include "platform/kernel/code_pages.h"
#include "platform/kernel/dos_errors.h"
#include "platform/kernel/module_usage.h"
#include "platform/kernel/win_exec.h"

namespace w16::cli {

namespace {

constexpr unsigned kShowNormal = 1;

// Words for the code WinExec returned, used only when no host error was kept; a code not listed
// here reads as "cannot start".
const char* Meaning(int code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND: return "file not found";
    case ERROR_PATH_NOT_FOUND: return "path not found";
    case ERROR_ACCESS_DENIED: return "access denied";
    case ERROR_NOT_ENOUGH_MEMORY: return "not enough memory";
    case ERROR_BAD_FORMAT: return "not a host program, and no handler for its kind in w16.ini";
    default: return "cannot start";
  }
}

}  // namespace

// The exit status tells of the start alone: 2 for wrong operands or characters outside the code
// page, 1 when w16.ini is unusable or the start fails, 0 otherwise, whatever the started program
// returns.
int RunExec(const Args& args) {
  const bool wait = !args.empty() && args[0] == "--wait";
  // A lone "--wait" needs two words and has one, so it is refused and not run as a command line.
  if (args.size() != (wait ? 2u : 1u)) {
    std::fprintf(stderr, "w16 exec: takes [--wait] and the command line as one operand\n");
    return 2;
  }
  if (!W16IniUsable("exec")) return 1;
  const std::string& line = args.back();
  const auto ansi = HostNameToAnsi(line);
  if (!ansi) {
    std::fprintf(stderr, "w16 exec: '%s' holds characters Windows-1252 lacks\n", line.c_str());
    return 2;
  }
  const std::uint16_t instance = WinExec(*ansi, kShowNormal);
  // Below 32 the result is an error code; from 32 up it names the instance that --wait then
  // watches.
  if (instance < 32) {
    const int hostError = WinExecHostError();
    std::fprintf(stderr, "w16 exec: cannot start '%s': error %u (%s)\n", line.c_str(), instance,
                 hostError ? std::strerror(hostError) : Meaning(instance));
    return 1;
  }
  while (wait && GetModuleUsage(instance) > 0) WaitForProgramEnd(instance);
  return 0;
}

}  // namespace w16::cli
