#pragma once
// The Windows directory C:\WINDOWS and the system directory C:\WINDOWS\SYSTEM, made on
// drive C: when missing. Texts cut to size - 1 characters.

#include <cstddef>
#include <string>

namespace w16 {

std::string GetWindowsDirectory(std::size_t size);
std::string GetSystemDirectory(std::size_t size);

}  // namespace w16
