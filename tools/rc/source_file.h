#pragma once
// Reading the files a resource script names: the script, its #include headers, its icons.
// Only regular files of a sane size are read, so that a device or a pipe named by mistake
// (or by a hostile script) gives an error instead of a build that never ends.

#include <cstddef>
#include <optional>
#include <string>

namespace w16rc {

// Far above any script, header or icon of the programs, and small enough to hold in memory.
inline constexpr std::size_t kMaxSourceBytes = 16 * 1024 * 1024;

// The whole text of a file, or why there is none ("not a regular file", the host's error
// text, ...). Converts from an optional text, for readers that have no reason to give.
struct FileText {
  FileText(std::optional<std::string> content = std::nullopt, std::string why = {})
      : text(std::move(content)), problem(std::move(why)) {}

  std::optional<std::string> text;
  std::string problem;  // empty when there is text, or no reason is known
};

FileText ReadSourceFile(const std::string& path);

// "what path" with the reason after a colon when there is one.
std::string CannotRead(const std::string& what, const std::string& path, const FileText& failed);

}  // namespace w16rc
