#pragma once
// The C escapes that the trace writes and the automation script reads: \r \n \t \" \\ and
// \xNN for every other byte outside printable ASCII.

#include <string>
#include <string_view>

namespace w16 {

std::string CEscape(std::string_view text);

// The inverse of CEscape (\0 too). A backslash that starts no escape stays as it is, so a
// script may write a DOS path with single backslashes ("D:\VIEW.EXE", as long as no
// name starts with a lower-case r, n, t or x).
std::string CUnescape(std::string_view text);

}  // namespace w16
