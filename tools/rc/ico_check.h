#pragma once
// A first look at an icon file at build time, so that a wrong file is reported against the
// script line that names it rather than showing up as a missing icon at run time.

#include <optional>
#include <string>
#include <string_view>

namespace w16rc {

// What is wrong with the file, or nullopt when its directory and images are in place.
std::optional<std::string> CheckIco(std::string_view data);

}  // namespace w16rc
