/*
 * Splits a filter text with embedded NULs into pairs, and a pair's pattern list into single
 * patterns.
 */
#include "platform/commdlg/file_filter.h"

#include <algorithm>

#include "platform/kernel/profile_document.h"

namespace w16 {

namespace {

// The text up to the next NUL (or the end), and `at` moved past that NUL.
std::string_view NextText(std::string_view filter, std::size_t& at) {
  if (at >= filter.size()) return {};
  // With no NUL left, find gives npos, the largest value, and min turns that into the end of the
  // text.
  const std::size_t end = std::min(filter.find('\0', at), filter.size());
  const std::string_view text = filter.substr(at, end - at);
  // May land one past the size; the test at the top then yields an empty text, which ends
  // ParseFilter's loop.
  at = end + 1;
  return text;
}

}  // namespace

std::vector<FileFilter> ParseFilter(std::string_view filter) {
  std::vector<FileFilter> pairs;
  std::size_t at = 0;
  for (;;) {
    const std::string_view description = NextText(filter, at);
    if (description.empty()) break;
    const std::string_view patterns = NextText(filter, at);
    if (patterns.empty()) break;
    pairs.push_back({std::string(description), std::string(patterns)});
  }
  return pairs;
}

std::vector<std::string> SplitPatterns(std::string_view patterns) {
  std::vector<std::string> out;
  std::size_t at = 0;
  // For "*.A;*.B" at goes 0, 4, 8 and stops past the size of 7. An empty text still gets one pass,
  // whose empty piece is dropped.
  while (at <= patterns.size()) {
    const std::size_t end = std::min(patterns.find(';', at), patterns.size());
    const std::string_view one = TrimBlanks(patterns.substr(at, end - at));
    if (!one.empty()) out.emplace_back(one);
    at = end + 1;
  }
  return out;
}

bool HasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

}  // namespace w16
