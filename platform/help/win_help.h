#pragma once
// WinHelp: a program's help file shown in w16's help viewer, a process of its own (the
// `w16 help` tool) so that the help stays open while the program goes on or ends.

#include <string>

#include "platform/user/handles.h"

namespace w16 {

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;

// Opens the viewer on the help file's index (HELP_INDEX) or on the topic with context
// number `data` (HELP_CONTEXT). A file named without a directory is looked for in the
// current directory, then beside the running program, then in the Windows directory.
// FALSE when the file cannot be found or the viewer cannot start; HELP_QUIT does nothing
// (each viewer is closed by its user). Traced as winhelp.
BOOL WinHelp(HWND window, const std::string& helpFile, UINT command, DWORD data);

// The host path WinHelp would open for the file name; empty when there is none.
std::string FindHelpFile(const std::string& helpFile);

}  // namespace w16
