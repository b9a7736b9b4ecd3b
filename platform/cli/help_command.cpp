// w16 help: the help viewer that WinHelp starts, also usable by hand.

#include <charconv>
#include <cstdio>

#include "platform/cli/commands.h"
#include "platform/help/help_viewer.h"

namespace w16::cli {

int RunHelp(const Args& args) {
  if (args.empty() || args.size() > 2) {
    std::fprintf(stderr, "w16 help: expected HELPFILE [CONTEXT]\n");
    return 2;
  }
  // Stays empty when no CONTEXT is given, so the viewer can tell that from context 0.
  std::optional<std::uint32_t> context;
  if (args.size() == 2) {
    std::uint32_t n = 0;
    const std::string& text = args[1];
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The number must fill the word and fit 32 bits: "12x" stops early, "-1" and "4294967296" fail
    // to parse.
    if (ec != std::errc() || end != text.data() + text.size()) {
      std::fprintf(stderr, "w16 help: the context is a number, not '%s'\n", text.c_str());
      return 2;
    }
    context = n;
  }
  return RunHelpViewer(args[0], context);
}

}  // namespace w16::cli
