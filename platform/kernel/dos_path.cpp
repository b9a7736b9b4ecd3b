/*
 * Splits DOS path text into a drive and names, folds such names into a directory, and writes the
 * result back as text. ParseDosPath checks syntax only and keeps "." and ".." as parts; ApplyParts
 * resolves them against a base list, and FormatDosPath joins the parts it is given without looking
 * at them. The work is on bytes and keeps no state.
 */
#include "platform/kernel/dos_path.h"

#include <algorithm>
#include <cstring>

namespace w16 {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool ValidNameChar(unsigned char c, bool allowWildcards) {
  if (c < 0x20 || std::strchr("\"<>|:", c) != nullptr) return false;
  if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) return false;
  return allowWildcards || (c != '*' && c != '?');
}

// "..." and longer runs of dots name nothing on DOS.
bool ValidPart(std::string_view part, bool allowWildcards) {
  if (part.find_first_not_of('.') == std::string_view::npos) return part.size() <= 2;
  return std::all_of(part.begin(), part.end(),
                     [&](char c) { return ValidNameChar(static_cast<unsigned char>(c), allowWildcards); });
}

std::string_view DropTrailingDots(std::string_view part) {
  // Without this exit the loop would eat the dots and the part would vanish from the path.
  if (part == "." || part == "..") return part;
  while (!part.empty() && part.back() == '.') part.remove_suffix(1);
  return part;
}

}  // namespace

std::optional<DosPath> ParseDosPath(std::string_view text, bool allowWildcards) {
  if (text.size() >= MAX_PATH) return std::nullopt;
  DosPath path;
  // The colon is taken off here, so a later one reaches ValidNameChar and is refused. "C:DIR"
  // gives drive C, not rooted, and the part DIR.
  if (text.size() >= 2 && text[1] == ':') {
    const char letter = static_cast<char>(UpperAscii(text.substr(0, 1))[0]);
    if (letter < 'A' || letter > 'Z') return std::nullopt;
    path.drive = letter;
    text.remove_prefix(2);
  }
  path.rooted = !text.empty() && IsSeparator(text.front());
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = i;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    const std::string_view part = text.substr(i, end - i);
    if (!part.empty()) {
      if (!ValidPart(part, allowWildcards)) return std::nullopt;
      const std::string_view name = DropTrailingDots(part);
      if (!name.empty()) path.parts.emplace_back(name);
    }
    i = end + 1;
  }
  return path;
}

std::vector<std::string> ApplyParts(std::vector<std::string> base, const std::vector<std::string>& parts) {
  for (const std::string& p : parts) {
    if (p == ".") continue;
    if (p == "..") {
      // With base A, B the parts "..", C give A, C.
      if (!base.empty()) base.pop_back();
      continue;
    }
    base.push_back(p);
  }
  return base;
}

std::string FormatDosPath(char drive, const std::vector<std::string>& parts) {
  std::string out{drive, ':'};
  if (parts.empty()) return out + "\\";
  for (const std::string& p : parts) out += "\\" + p;
  return out;
}

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // A plain range test keeps the result independent of the locale.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace w16
