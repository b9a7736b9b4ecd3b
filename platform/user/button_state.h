#pragma once
// The state of a push button (internal).

#include "platform/user/controls.h"

namespace w16 {

struct ButtonState : ControlState {
  bool pressed = false;   // shown pushed in
  bool tracking = false;  // the mouse button went down on it
};

void PaintButton(HWND hwnd, const ButtonState& state);

}  // namespace w16
