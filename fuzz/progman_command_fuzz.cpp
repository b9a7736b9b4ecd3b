// The Program Manager command parser on arbitrary bytes: a text is taken whole or refused
// whole, with a reason, and every command taken has an argument count its command allows.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/progman/command_language.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto result = w16::progman::ParseCommands(text);
  if (result.error.empty() == result.commands.empty()) std::abort();
  for (const auto& c : result.commands) {
    if (c.args.size() > 4) std::abort();
  }
  return 0;
}
