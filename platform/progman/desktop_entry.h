#pragma once
// Values in the freedesktop desktop entry format. Texts are UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace w16::progman {

// A string value on one line: backslashes escaped, line breaks and tabs as \n \r \t, other
// control characters as blanks (a menu label cannot show them).
std::string DesktopString(std::string_view text);

// The Exec value that runs argv[0] with the other words as its arguments exactly as given:
// each word quoted where it must be, '%' doubled, and the string escaping on top.
std::string ExecValue(const std::vector<std::string>& argv);

}  // namespace w16::progman
