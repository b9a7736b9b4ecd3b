/*
 * Builds the command line for a new launcher instance and starts it. RestartLauncher joins the
 * module path, the arguments held in the shared list of ProgramArguments and the chosen option.
 * That list must be filled beforehand, or the new instance starts without them.
 */
#include "launcher/restart.h"

#include "common/numbers.h"
#include "common/text_composer.h"
#include "platform/kernel/module_file.h"
#include "platform/kernel/win_exec.h"

namespace {

// Only the exact options are dropped: "/R2" or "-E" travel on unchanged.
bool DroppedOnRestart(std::string_view arg) {
  return arg.size() == 2 && arg[0] == '/' && (UpCaseChar(arg[1]) == 'E' || UpCaseChar(arg[1]) == 'R');
}

}  // namespace

std::vector<std::string>& ProgramArguments() {
  static std::vector<std::string> arguments;
  return arguments;
}

std::string BuildRestartCommandLine(std::string_view modulePath,
                                    const std::vector<std::string>& arguments,
                                    RestartOption option, std::int16_t entry) {
  std::string line(modulePath);
  for (const std::string& arg : arguments) {
    line += ' ';
    // The blank is already added, so t.exe with /e and x becomes t.exe, two blanks and x.
    if (!DroppedOnRestart(arg)) line += arg;
  }
  switch (option) {
    case RestartOption::Edit: line += " /E"; break;
    case RestartOption::Launch:
      // ComposedText fetches what this line composed, so entry 2 appends " /R2".
      TextComposer(" /R", entry);
      line += ComposedText();
      break;
    case RestartOption::Plain: break;
  }
  return line;
}

void RestartLauncher(RestartOption option, std::int16_t entry) {
  const std::string modulePath = w16::GetModuleFileName(kModulePathRoom);
  w16::WinExec(BuildRestartCommandLine(modulePath, ProgramArguments(), option, entry), 1 /* SW_SHOWNORMAL */);
}
