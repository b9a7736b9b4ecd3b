#pragma once
// SHELL: opening a document with the program the desktop associates with it.

#include <string_view>

#include "platform/user/handles.h"

namespace w16 {

constexpr int SE_ERR_FNF = 2;          // the file is not there
constexpr int SE_ERR_PNF = 3;          // a folder, drive or disc of its path is missing
constexpr int SE_ERR_NOASSOC = 31;     // nothing on this desktop opens documents

// Opens `file` (a DOS path, relative ones from the current directory) with the desktop's
// opener, xdg-open, started directly without a shell so that no character of the name is
// ever interpreted. Only the default operation (open, an empty or "open" operation) is
// known. Returns a value above 32 once the opener has started, else an SE_ERR_ code; it
// does not wait for the document to be shown. Traced as shellexecute.
HINSTANCE ShellExecute(HWND owner, std::string_view operation, std::string_view file,
                       std::string_view parameters, std::string_view directory, int show);

}  // namespace w16
