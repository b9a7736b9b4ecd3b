#pragma once
// The system menu's Move and Size: the window follows the arrow keys until Enter keeps
// the place or size reached, or Esc puts it back (internal).

#include "platform/user/handles.h"

namespace w16 {

void MoveWithKeyboard(HWND hwnd);

// The first arrow key on each axis picks the edge on its side (Left the left edge, Up the
// top...); the arrows of that axis then move the picked edge.
void SizeWithKeyboard(HWND hwnd);

}  // namespace w16
