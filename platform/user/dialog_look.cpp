/*
 * Marks windows as having the 3D look and supplies its colours and the outer part of its edges.
 * The mark is the look3d flag in each window's data: SetDialogLook3D sets it down the whole tree
 * of children, and PaintLook3DRings reads it back child by child. The automatic switch is just
 * stored here; setting it alters no window.
 */
#include "platform/user/dialog_look.h"

#include "platform/user/bevel.h"
#include "platform/user/messages.h"
#include "platform/user/painting.h"
#include "platform/user/system_classes.h"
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
  // Frames differ between the two looks, so the frame is marked for repainting besides the client
  // area.
  w->ncPaint = true;
  InvalidateRect(dialog, nullptr, TRUE);
}

bool HasLook3D(HWND hwnd) {
  Window* w = FindWindowData(hwnd);
  return w && w->look3d;
}

HBRUSH Look3DControlColors(HDC dc, WORD type) {
  switch (type) {
    case CTLCOLOR_DLG: case CTLCOLOR_STATIC: case CTLCOLOR_BTN: case CTLCOLOR_MSGBOX:
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      return GetSysColorBrush(COLOR_BTNFACE);
    default: return nullptr;
  }
}

void PaintLook3DRings(HWND dialog, HDC dc) {
  Window* w = FindWindowData(dialog);
  if (!w) return;
  for (HWND c : w->children) {
    Window* child = FindWindowData(c);
    if (!child || !(child->style & WS_VISIBLE) || !child->look3d) continue;
    if (!(child->style & WS_BORDER) && child->className != "COMBOBOX") continue;
    // The ring belongs to the platform's own controls; a program's control class (setup's
    // progress bar) paints its own edge, and a ring round it would double that edge.
    if (!IsSystemControlClass(child->className)) continue;
    // Child rectangles are relative to the dialog's client area: a control at (10,10)-(50,30) gets
    // its ring at (9,9)-(51,31).
    RECT ring = child->rect;
    InflateRect(&ring, 1, 1);
    PaintBevel(dc, ring, true, 1);
  }
}

}  // namespace w16
