/*
 * Turns bytes into printable ASCII escapes and back, so that text put through CEscape and then
 * CUnescape returns unchanged.
 */
#include "platform/trace/c_escape.h"

namespace w16 {

std::string CEscape(std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  // Bytes are read unsigned: 0xE9 gives the digits 14 and 9, written \xe9, where a signed char
  // could index hex below zero.
  for (unsigned char c : text) {
    switch (c) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default:
        if (c >= 0x20 && c < 0x7f) {
          out += static_cast<char>(c);
        } else {
          out += "\\x";
          out += hex[c >> 4];
          out += hex[c & 15];
        }
    }
  }
  return out;
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string CUnescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    switch (next) {
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '0': out += '\0'; break;
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 'x': {
        const int hi = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        const int lo = i + 3 < text.size() ? HexDigit(text[i + 3]) : -1;
        // Exactly two hex digits are taken: \x41 is 4 * 16 + 1 = 65, 'A'. With fewer, only the
        // backslash is written, and continue skips the ++i below so that the x is read next as
        // plain text.
        if (hi < 0 || lo < 0) {
          out += '\\';
          continue;
        }
        out += static_cast<char>(hi * 16 + lo);
        // Skips the two digits; the ++i below skips the x.
        i += 2;
        break;
      }
      default:
        out += '\\';  // no escape: the backslash is a character of its own
        continue;
    }
    ++i;
  }
  return out;
}

}  // namespace w16
