// w16 drives: the drive map as programs see it, one line per drive.

#include <cstdio>

#include "platform/cli/commands.h"
#include "platform/kernel/code_pages.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/find_file.h"
#include "platform/kernel/inserted_discs.h"

namespace w16::cli {

int RunDrives(const Args& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "w16 drives: takes no operands\n");
    return 2;
  }
  if (!W16IniUsable("drives")) return 1;
  // Tab-separated, as folders may hold blanks: letter, type, folder, readiness, the volume
  // label as a directory search gives it (the id a disc is known by), and in words what
  // the drive stands for (a disc image put in with w16 insert first) and why it is not ready.
  for (const DriveConfig& d : LoadDriveMap()) {
    const bool ready = DriveReady(d);
    const std::string label = ready ? AnsiToHostName(LabelAs83(DriveLabel(d))) : std::string();
    const auto inserted = FindInsertedDisc(d.letter);
    const std::string what = inserted && inserted->folder == d.folder
                                 ? inserted->image + ": a disc image put in with w16 insert"
                                 : DescribeDrive(d);
    std::printf("%c:\t%s\t%s\t%s\t%s\t%s\n", d.letter, DriveKindName(d.kind), d.folder.empty() ? "-" : d.folder.c_str(),
                ready ? "ready" : "not ready", label.c_str(), what.c_str());
  }
  return 0;
}

}  // namespace w16::cli
