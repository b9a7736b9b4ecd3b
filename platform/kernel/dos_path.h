#pragma once
// The syntax of DOS paths: a drive, backslashes (or slashes), "." and "..". Nothing here
// touches the host; the resolver gives the parts their host folders.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace w16 {

// The platform's limit, the terminating NUL included: a path text holds at most 259
// characters.
constexpr std::size_t MAX_PATH = 260;

struct DosPath {
  char drive = 0;        // 'A' to 'Z', or 0 when the text names no drive
  bool rooted = false;   // begins at the drive's root rather than its current directory
  std::vector<std::string> parts;  // the names as written, "." and ".." included
};

// Refuses a text that is too long, a drive that is not a letter, and characters no DOS
// name can hold (control characters, " < > | :, the bytes Windows-1252 leaves unassigned,
// and * ? unless wildcards are allowed, as in a search pattern). Doubled separators count
// as one. Trailing dots are dropped from a name ("README." is "README").
std::optional<DosPath> ParseDosPath(std::string_view text, bool allowWildcards = false);

// base with parts applied: "." stays, ".." goes up one level; above the root is the root,
// as on DOS.
std::vector<std::string> ApplyParts(std::vector<std::string> base, const std::vector<std::string>& parts);

// "C:\", "C:\DIR\SUB".
std::string FormatDosPath(char drive, const std::vector<std::string>& parts);

// ASCII letters to upper case, other bytes unchanged, as DOS does to names.
std::string UpperAscii(std::string_view text);

}  // namespace w16
