// w16 drives: the drive map as programs see it, one line per drive.

#include <cstdio>

#include "platform/cli/commands.h"
#include "platform/kernel/code_pages.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/find_file.h"

namespace w16::cli {

int RunDrives(const Args& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "w16 drives: takes no operands\n");
    return 2;
  }
  // Tab-separated, as folders may hold blanks: letter, type, folder, readiness, the volume
  // label as a directory search gives it (the id a disc is known by), and in words what
  // the drive stands for and why it is not ready.
  for (const DriveConfig& d : LoadDriveMap()) {
    const bool ready = DriveReady(d);
    const std::string label = ready ? AnsiToHostName(LabelAs83(DriveLabel(d))) : std::string();
    std::printf("%c:\t%s\t%s\t%s\t%s\t%s\n", d.letter, DriveKindName(d.kind), d.folder.empty() ? "-" : d.folder.c_str(),
                ready ? "ready" : "not ready", label.c_str(), DescribeDrive(d).c_str());
  }
  return 0;
}

}  // namespace w16::cli
