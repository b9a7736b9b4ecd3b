#pragma once
// The file types of an open-file dialog (internal): the pairs of the record's filter text
// and the patterns each stands for.

#include <string>
#include <string_view>
#include <vector>

namespace w16 {

struct FileFilter {
  std::string description;
  std::string patterns;  // "*.EXE;*.COM;*.BAT"
};

// The pairs of a filter text, up to the first empty description or the end of the text. A
// description without its patterns is left out.
std::vector<FileFilter> ParseFilter(std::string_view filter);

// "*.EXE; *.COM" -> "*.EXE", "*.COM": the patterns one by one, blanks and empty ones
// dropped.
std::vector<std::string> SplitPatterns(std::string_view patterns);

bool HasWildcard(std::string_view text);

}  // namespace w16
