#pragma once
// A top-level window's surface and its place on the display (internal).

#include <string>

#include "platform/user/window_data.h"

namespace w16 {

void AttachToDisplay(Window& w, const std::string& title);
void DetachFromDisplay(HWND hwnd);
// After a move, a resize or a new caption text.
void UpdateDisplayPlacement(Window& w);

}  // namespace w16
