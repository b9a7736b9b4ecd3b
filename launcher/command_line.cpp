/*
 * Cuts the command tail into arguments and reads the options from them. What later code needs for
 * the whole run goes into LauncherState, the rest into the returned CommandLineOptions.
 */
#include "launcher/command_line.h"

#include "common/numbers.h"

std::vector<std::string> SplitArguments(std::string_view commandLine) {
  std::vector<std::string> args;
  std::string current;
  for (char c : commandLine) {
    // Without the cast, characters above 127 would be negative where char is signed and would
    // split an argument.
    if (static_cast<unsigned char>(c) > 32) {
      current += c;
    } else if (!current.empty()) {
      args.push_back(std::move(current));
      // A moved-from string has no promised content, so it is cleared before reuse.
      current.clear();
    }
  }
  if (!current.empty()) args.push_back(std::move(current));
  return args;
}

CommandLineOptions ParseCommandLine(const std::vector<std::string>& arguments, LauncherState& state) {
  CommandLineOptions options;
  for (const std::string& given : arguments) {
    // A settings file cut short would be another file, created empty on the first write.
    const bool settingsFile = given.size() >= 2 && UpCaseChar(given[1]) == 'I';
    std::string arg = given.substr(0, settingsFile ? 2 + kSettingsFileChars : kArgumentChars);
    for (char& c : arg) c = UpCaseChar(c);
    if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-')) continue;
    const std::string value = arg.substr(2);
    switch (arg[1]) {
      case 'D': options.cdDrive = value.substr(0, kCdDriveChars); break;
      case 'I': state.settingsFile = value; break;
      case 'E': state.editRequested = true; break;
      case 'R':
        options.launchRequested = true;
        // Keeps the low 16 bits, so /R3 gives 3 and /R65537 gives 1. The range is not checked
        // here; Entry answers a number outside 1 to 9 with an empty entry.
        state.selectedEntry = static_cast<std::int16_t>(StrToLong(value) & 0xFFFF);
        break;
      default: break;
    }
  }
  return options;
}
