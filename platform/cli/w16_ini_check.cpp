// The tools that follow the drive map refuse to go on with a w16.ini they cannot read:
// silently using the default map would send a user's paths elsewhere.

#include <cstdio>

#include "platform/cli/commands.h"
#include "platform/kernel/w16_root.h"

namespace w16::cli {

bool W16IniUsable(const char* command) {
  const FileResult result = CheckW16Ini();
  if (result) return true;
  std::fprintf(stderr, "w16 %s: cannot read '%s': %s\n", command, W16IniPath().c_str(), result.Text().c_str());
  return false;
}

}  // namespace w16::cli
