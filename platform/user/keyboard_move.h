#pragma once
// The system menu's Move: the window follows the arrow keys until Enter keeps the place or
// Esc puts it back (internal).

#include "platform/user/handles.h"

namespace w16 {

void MoveWithKeyboard(HWND hwnd);

}  // namespace w16
