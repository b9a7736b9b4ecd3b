// StrToLong, NextToken and the composer on arbitrary bytes.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/numbers.h"
#include "common/text_composer.h"
#include "common/tokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  const std::int32_t n = StrToLong(text);

  // Every field of the tokenizer lies inside the text, and the fields and their separators
  // add up to the text up to its first NUL.
  std::string copy = text;
  std::size_t total = 0, fields = 0;
  for (char* t = NextToken(copy.data(), ','); t != nullptr; t = NextToken(nullptr, ',')) {
    if (t < copy.data() || t > copy.data() + copy.size()) std::abort();
    total += std::char_traits<char>::length(t);
    ++fields;
  }
  if (total + fields - 1 != std::char_traits<char>::length(text.c_str())) std::abort();

  TextComposer(text.c_str(), n, text.c_str());
  if (ComposedText().size() > kComposerCapacity) std::abort();
  return 0;
}
