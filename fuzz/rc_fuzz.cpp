// The resource script parser on arbitrary bytes: it must give either resources or one
// error with a line inside the text, and never crash or hang. Included files are the
// input itself, so #include is fuzzed too.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/rc/rc_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto result = w16rc::ParseResourceScript("fuzz.rc", text, [&text](const std::string&) { return w16rc::FileText(text); });
  if (result.error) {
    if (result.error->line < 0 || result.error->message.empty()) std::abort();
    return 0;
  }
  for (const auto& dialog : result.script.dialogs)
    for (const auto& item : dialog.items)
      if (item.className.empty()) std::abort();
  return 0;
}
