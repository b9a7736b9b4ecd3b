#include "platform/progman/desktop_entry.h"

namespace w16::progman {

namespace {

constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

std::string QuotedWord(std::string_view word) {
  std::string out;
  const bool quote = word.empty() || word.find_first_of(kReserved) != std::string_view::npos;
  if (quote) out += '"';
  for (char c : word) {
    if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
    out += c;
    // A lone '%' would start a field code that the menu replaces.
    if (c == '%') out += '%';
  }
  if (quote) out += '"';
  return out;
}

}  // namespace

std::string DesktopString(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
    }
  }
  return out;
}

std::string ExecValue(const std::vector<std::string>& argv) {
  std::string line;
  for (const std::string& word : argv) {
    if (!line.empty()) line += ' ';
    line += QuotedWord(word);
  }
  // The Exec key is a string value: its backslashes are escaped once more, after quoting.
  return DesktopString(line);
}

}  // namespace w16::progman
