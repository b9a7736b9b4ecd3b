// w16 progman: the Program Manager service run by hand (--foreground; the service manager
// starts it the same way on the first connection), or its groups listed (--list).

#include <cstdio>

#include "platform/cli/commands.h"
#include "platform/kernel/windows1252.h"
#include "platform/progman/group_files.h"
#include "platform/progman/progman_service.h"

namespace w16::cli {

namespace {

int List() {
  for (const progman::ProgramGroup& group : progman::LoadGroups()) {
    std::printf("%s", Windows1252ToUtf8(group.title).c_str());
    if (!group.groupFile.empty()) std::printf(" (%s)", Windows1252ToUtf8(group.groupFile).c_str());
    std::printf("\n");
    for (const progman::ProgramItem& item : group.items) {
      std::printf("  %s\t%s", Windows1252ToUtf8(item.name).c_str(), Windows1252ToUtf8(item.commandLine).c_str());
      if (!item.iconPath.empty()) std::printf("\t%s,%d", Windows1252ToUtf8(item.iconPath).c_str(), item.iconIndex);
      std::printf("\n");
    }
  }
  return 0;
}

}  // namespace

int RunProgman(const Args& args) {
  if (args.size() == 1 && args[0] == "--foreground") return progman::RunProgmanService();
  if (args.size() == 1 && args[0] == "--list") return List();
  std::fprintf(stderr, "w16 progman: takes --foreground (serve) or --list\n");
  return 2;
}

}  // namespace w16::cli
