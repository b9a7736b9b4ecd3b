#pragma once
// Painting of the non-client part of a window: borders, the modal frame, the caption with
// its system menu and minimize boxes, and the vertical scroll bar (internal).

#include "platform/user/handles.h"

namespace w16 {

void PaintFrame(HWND hwnd);

}  // namespace w16
