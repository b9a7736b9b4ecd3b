#pragma once
// The state of a static control (internal): the icon of an SS_ICON static.

#include "platform/gdi/icon.h"
#include "platform/user/controls.h"

namespace w16 {

struct StaticState : ControlState {
  HICON icon = nullptr;
};

void PaintStatic(HWND hwnd, const StaticState& state);

}  // namespace w16
