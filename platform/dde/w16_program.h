#pragma once
// The path of the w16 program, as menu entries and started services name it: one that
// stays valid when a package upgrade replaces the file, never the "(deleted)" image of a
// program that was replaced while it ran.

#include <string>

namespace w16 {

// This process's own program by the path it was started by, whatever has since happened to
// the file at that path.
std::string OwnProgramPath();

// The w16 program: this process's own when it is w16; else the w16 beside it (programs of
// one build or install lie in one folder); else the one this build installs; else the w16
// of the host's PATH. Empty when none of them is there.
std::string W16ProgramPath();

}  // namespace w16
