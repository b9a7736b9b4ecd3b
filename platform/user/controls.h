#pragma once
// What the standard controls share (internal): notifying the parent, asking it for
// colours, and pressing a button.

#include <memory>

#include "platform/gdi/gdi.h"
#include "platform/user/control_actions.h"
#include "platform/user/control_state.h"
#include "platform/user/window_data.h"

namespace w16 {

// WM_COMMAND to the parent: the control's id, its handle and the notification code.
void NotifyParent(HWND control, WORD code);
// WM_CTLCOLOR to the parent for the control's DC; the brush for its background (the
// default colours when the parent gives none). The DC's text and background colours are
// set by whoever answered.
HBRUSH ControlColors(HWND control, HDC dc, WORD type);
// The font the control draws with: the one given by WM_SETFONT, else the system font.
HFONT ControlFont(const Window& w);

// The control's state of type T, made at the first message.
template <typename T>
T* ControlStateOf(HWND hwnd) {
  Window* w = FindWindowData(hwnd);
  if (!w) return nullptr;
  if (!w->control) w->control = std::make_shared<T>();
  return dynamic_cast<T*>(w->control.get());
}

}  // namespace w16
