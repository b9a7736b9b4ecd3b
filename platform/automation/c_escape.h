#pragma once
// The C escapes that the trace writes and the automation script reads: \r \n \t \" \\ and
// \xNN for every other byte outside printable ASCII.

#include <optional>
#include <string>
#include <string_view>

namespace w16 {

std::string CEscape(std::string_view text);

// The inverse of CEscape (also accepts \0 and \a-style letters \t \r \n); nullopt for a
// malformed escape.
std::optional<std::string> CUnescape(std::string_view text);

}  // namespace w16
