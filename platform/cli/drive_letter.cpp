/*
 * Accepts one letter with an optional colon, so "d:" and "d" give 'D', while "", "D:x" and "1:"
 * give nullopt.
 */
#include "platform/cli/drive_letter.h"

#include <cctype>

namespace w16::cli {

std::optional<char> ParseDriveLetter(const std::string& word) {
  if (word.empty() || word.size() > 2 || (word.size() == 2 && word[1] != ':')) return std::nullopt;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  return letter;
}

}  // namespace w16::cli
