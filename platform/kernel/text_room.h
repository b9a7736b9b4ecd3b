#pragma once
// Every text a kernel call hands back is cut to the room the caller gave, as the platform
// cut it into the caller's buffer: size - 1 characters and the terminating NUL.

#include <algorithm>
#include <cstddef>
#include <string>

namespace w16 {

inline std::string FitRoom(std::string text, std::size_t size) {
  text.resize(std::min(text.size(), size == 0 ? 0 : size - 1));
  return text;
}

}  // namespace w16
