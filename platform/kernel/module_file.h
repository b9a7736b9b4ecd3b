#pragma once
// GetModuleFileName for the running program.

#include <cstddef>
#include <string>

namespace w16 {

// The DOS path of the running program (ANSI, upper-case 8.3 names), cut to size - 1
// characters. It is made from the path the program was started by (its first argument,
// looked up in PATH when it has no folder), without following links: a link to or a copy
// of a program on a distribution disk names that disk, where its files are. Empty when the
// file lies on no mapped drive.
std::string GetModuleFileName(std::size_t size);

// The host path GetModuleFileName names: absolute, links not followed.
const std::string& ModuleHostPath();

}  // namespace w16
