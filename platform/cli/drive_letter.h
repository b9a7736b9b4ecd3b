#pragma once
// The drive operand of the disc commands: "D:" or "D", either case.

#include <optional>
#include <string>

namespace w16::cli {

std::optional<char> ParseDriveLetter(const std::string& word);

}  // namespace w16::cli
