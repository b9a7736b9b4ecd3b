#pragma once
// Which windows are message boxes, and their texts (internal, for the script player).

#include <string>

#include "platform/user/handles.h"

namespace w16 {

// True when `hwnd` is an open message box; its text (as the program gave it) in `text`.
bool IsMessageBox(HWND hwnd, std::string* text);

}  // namespace w16
