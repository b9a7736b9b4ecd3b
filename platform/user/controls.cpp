/*
 * Carries a control's notifications and colour requests to its parent as messages, and picks the
 * font it draws with.
 */
#include "platform/user/controls.h"

#include "platform/gdi/fonts.h"
#include "platform/user/message_queue.h"

namespace w16 {

void NotifyParent(HWND control, WORD code) {
  Window* w = FindWindowData(control);
  // A control without a parent notifies nobody.
  if (!w || !w->parent) return;
  SendMessage(w->parent, WM_COMMAND, static_cast<WPARAM>(static_cast<WORD>(w->id)), MAKELPARAM(control.value, code));
}

HBRUSH ControlColors(HWND control, HDC dc, WORD type) {
  Window* w = FindWindowData(control);
  HWND parent = w ? w->parent : HWND();
  const WPARAM dcParam = reinterpret_cast<WPARAM>(dc);
  const LPARAM lParam = MAKELPARAM(control.value, type);
  auto brush = reinterpret_cast<HBRUSH>(parent ? SendMessage(parent, WM_CTLCOLOR, dcParam, lParam)
                                               : DefWindowProc(control, WM_CTLCOLOR, dcParam, lParam));
  // A parent that answers 0 leaves the choice to the default handling, which sets the DC's colours
  // as well as giving the brush.
  return brush ? brush : reinterpret_cast<HBRUSH>(DefWindowProc(control, WM_CTLCOLOR, dcParam, lParam));
}

HFONT ControlFont(const Window& w) { return w.font ? w.font : GetSystemFont(); }

}  // namespace w16
