#include "platform/user/dialog_look.h"

#include "platform/user/painting.h"
#include "platform/user/window_data.h"

namespace w16 {

namespace {
bool automatic = false;
}

void SetAutomaticDialogLook3D(bool on) { automatic = on; }
bool AutomaticDialogLook3D() { return automatic; }

void SetDialogLook3D(HWND dialog, bool on) {
  Window* w = FindWindowData(dialog);
  if (!w) return;
  w->look3d = on;
  for (HWND c : w->children) SetDialogLook3D(c, on);
  w->ncPaint = true;
  InvalidateRect(dialog, nullptr, TRUE);
}

bool HasLook3D(HWND hwnd) {
  Window* w = FindWindowData(hwnd);
  return w && w->look3d;
}

}  // namespace w16
