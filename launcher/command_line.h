#pragma once
// The launcher's command line: options /D<drive>, /I<file>, /E and /R<n>, with "-" in place
// of "/" and letters of either case. Arguments are runs of characters above 32; there is
// no quoting.

#include <string>
#include <string_view>
#include <vector>

#include "launcher/launcher_state.h"

inline constexpr std::size_t kArgumentChars = 51;

// The runs of characters with codes above 32, as given.
std::vector<std::string> SplitArguments(std::string_view commandLine);

struct CommandLineOptions {
  std::string cdDrive;         // from /D, empty when not given
  bool launchRequested = false;
};

// Fills settingsFile, editRequested and selectedEntry of the state; the last occurrence of
// an option wins. Each argument is cut to 51 characters and upper-cased first, except that
// /I takes its file name whole, up to the longest DOS path.
CommandLineOptions ParseCommandLine(const std::vector<std::string>& arguments, LauncherState& state);
