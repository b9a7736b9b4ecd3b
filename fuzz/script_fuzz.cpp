// The automation script parser on arbitrary bytes: every non-empty line becomes one
// command, readable or Invalid with a reason, with its own line number.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/automation/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int previous = 0;
  for (const auto& c : w16::ParseScript(text)) {
    if (c.line <= previous) std::abort();
    previous = c.line;
    if ((c.op == w16::ScriptOp::Invalid) == c.reason.empty()) std::abort();
  }
  return 0;
}
