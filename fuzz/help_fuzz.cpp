// The help-file parser on arbitrary bytes: a defined result, and every topic it keeps is
// reachable by its context number.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/help/help_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto file = w16::ParseHelpFile(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!file) return 0;
  for (const w16::HelpTopic& t : file->topics)
    if (file->Topic(t.context) != &t) std::abort();
  return 0;
}
