#pragma once
// [Autoplay] of w16.ini: whether a disc that appears starts its program, whether the user
// is asked first, and the command that is run.

#include <string>
#include <vector>

namespace w16::cli {

struct AutoplaySettings {
  bool enabled = true;
  bool ask = true;
  std::string command = "tuvo /D%1";
};

// Read at each appearance, so a change to w16.ini applies to the next disc. A yes/no
// value that is neither keeps its default.
AutoplaySettings ReadAutoplaySettings();

// The command's words, split at blanks outside double quotes, with %1 made the drive
// ("D:") and %% a literal %, its program looked
// up: a bare name in besideFolder (where w16 itself lies) first, then on PATH. The first
// word is empty when the program is found nowhere.
std::vector<std::string> AutoplayArgv(const std::string& command, char letter, const std::string& besideFolder);

}  // namespace w16::cli
