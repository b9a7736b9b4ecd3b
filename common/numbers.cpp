/*
 * Holds the 32-bit comparisons, an ASCII-only upper-casing and a strict text-to-number conversion
 * that answers 0 for text it refuses.
 */
#include "common/numbers.h"

#include <limits>

std::int32_t MaxLong(std::int32_t a, std::int32_t b) { return a > b ? a : b; }
std::int32_t MinLong(std::int32_t a, std::int32_t b) { return a < b ? a : b; }

char UpCaseChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

namespace {

int DigitValue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  // A digit must be below the base: 'A' is 10, which passes in base 16 but gives -1 in base 10.
  return v < base ? v : -1;
}

}  // namespace

std::int32_t StrToLong(std::string_view text) {
  if (auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  // An empty text, a lone sign and a lone "$" all end here.
  if (i == text.size()) return 0;

  // Decimal may reach 2^31 when negative; hexadecimal up to 32 bits of pattern.
  const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull
                                          : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  std::uint64_t value = 0;
  for (; i < text.size(); ++i) {
    int d = DigitValue(text[i], base);
    if (d < 0) return 0;
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    // Tested after each digit, so the 64-bit value can't wrap: 2147483648 is refused without a
    // minus and accepted with one.
    if (value > limit) return 0;
  }
  auto pattern = static_cast<std::uint32_t>(value);
  // Unsigned negation wraps modulo 2^32, so "-$1" becomes 0xFFFFFFFF, which is -1.
  if (negative) pattern = 0u - pattern;
  return static_cast<std::int32_t>(pattern);
}
