// w16 progman: the Program Manager service, started on demand by the first client that finds
// none (ends when idle), run by hand or by the service manager (--foreground, serves until
// stopped), or its groups listed (--list).

#include <cstdio>

#include "platform/cli/commands.h"
#include "platform/kernel/windows1252.h"
#include "platform/progman/group_files.h"
#include "platform/progman/progman_service.h"

namespace w16::cli {

namespace {

// A title or command line as the terminal may show it: control characters (C0, DEL and
// C1) as escapes, so that a title cannot move the cursor, retitle the window or worse.
std::string Printable(const std::string& windows1252) {
  const std::string text = Windows1252ToUtf8(windows1252);
  std::string out;
  char escaped[8];
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (c < 0x20 || c == 0x7f) {
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else if (c == 0xc2 && next >= 0x80 && next <= 0x9f) {
      std::snprintf(escaped, sizeof escaped, "\\u%04x", next);
      out += escaped;
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

int List() {
  for (const progman::ProgramGroup& group : progman::LoadGroups()) {
    std::printf("%s", Printable(group.title).c_str());
    if (!group.groupFile.empty()) std::printf(" (%s)", Printable(group.groupFile).c_str());
    std::printf("\n");
    for (const progman::ProgramItem& item : group.items) {
      std::printf("  %s\t%s", Printable(item.name).c_str(), Printable(item.commandLine).c_str());
      if (!item.iconPath.empty()) std::printf("\t%s,%d", Printable(item.iconPath).c_str(), item.iconIndex);
      std::printf("\n");
    }
  }
  return 0;
}

}  // namespace

int RunProgman(const Args& args) {
  if (args.empty()) return progman::RunProgmanService(true);
  if (args.size() == 1 && args[0] == "--foreground") return progman::RunProgmanService(false);
  if (args.size() == 1 && args[0] == "--list") return List();
  std::fprintf(stderr, "w16 progman: takes no operand (serve until idle), --foreground (serve until stopped) or --list\n");
  return 2;
}

}  // namespace w16::cli
