#pragma once
// A short, stable name for a text that may hold anything (a path, a title): 16 hex digits,
// the same in every run and build, so that it can name files and sockets.

#include <string>
#include <string_view>

namespace w16 {

std::string NameDigest(std::string_view text);

}  // namespace w16
