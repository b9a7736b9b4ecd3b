// The push button: its state and its answers to messages. Painting is in button_paint.cpp.

#include "platform/display/virtual_keys.h"
#include "platform/user/button_state.h"
#include "platform/user/host_input.h"
#include "platform/user/message_queue.h"
#include "platform/user/painting.h"
#include "platform/user/system_classes.h"

namespace w16 {

namespace {

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// Invalidates only on a change, so mouse moves that leave the state as it was cause no repaint.
void SetPressed(HWND hwnd, ButtonState& s, bool pressed) {
  if (s.pressed == pressed) return;
  s.pressed = pressed;
  Redraw(hwnd);
}

bool Inside(HWND hwnd, LPARAM lParam) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  // The coordinates are signed: with the mouse captured, the pointer may be left of or above the
  // button, and a low word of 0xFFFB must read as -5, not 65531.
  POINT pt{static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))),
           static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
  return PtInRect(&rc, pt);
}

bool IsDefault(HWND hwnd) {
  return (static_cast<STYLE>(GetWindowLong(hwnd, GWL_STYLE)) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

}  // namespace

void ClickButton(HWND button) {
  if (!IsWindow(button) || !IsWindowEnabled(button)) return;
  // The button comes up before the parent hears of the click. ButtonProc returns without touching
  // its state after this call, so the parent's handler comes last.
  if (auto* s = ControlStateOf<ButtonState>(button)) SetPressed(button, *s, false);
  NotifyParent(button, BN_CLICKED);
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ButtonState* s = ControlStateOf<ButtonState>(hwnd);
  if (!s) return 0;
  switch (message) {
    case WM_PAINT: PaintButton(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;  // the paint covers every pixel
    case WM_GETDLGCODE: return DLGC_BUTTON | (IsDefault(hwnd) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case WM_SETFOCUS: case WM_KILLFOCUS: case WM_ENABLE:
      // The key-up of a held space bar goes to whichever window has the focus then, so the button
      // must come up here or it would stay pushed in.
      if (message == WM_KILLFOCUS) SetPressed(hwnd, *s, false);
      Redraw(hwnd);
      return 0;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK:
      SetFocus(hwnd);
      // Capture keeps the moves and the release coming here when the pointer leaves the button.
      SetCapture(hwnd);
      s->tracking = true;
      SetPressed(hwnd, *s, true);
      return 0;
    case WM_MOUSEMOVE:
      // While tracking, the button comes up when the pointer leaves it and sinks again when it
      // returns.
      if (s->tracking) SetPressed(hwnd, *s, Inside(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP:
      if (!s->tracking) return 0;
      s->tracking = false;
      ReleaseCapture();
      // A release outside the button cancels the click and only restores the look.
      if (s->pressed && Inside(hwnd, lParam)) ClickButton(hwnd);
      else SetPressed(hwnd, *s, false);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) SetPressed(hwnd, *s, true);
      return 0;
    case WM_KEYUP:
      // A space released without its press having been seen here, or after the focus was lost,
      // does not click.
      if (wParam == VK_SPACE && s->pressed) ClickButton(hwnd);
      return 0;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      Redraw(hwnd);
      return r;
    }
    case BM_GETSTATE: return s->pressed ? 4 : 0;
    case BM_SETSTATE: SetPressed(hwnd, *s, wParam != 0); return 0;
    case BM_SETSTYLE:
      // Only the type bits are exchanged; the other style bits keep their values.
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((GetWindowLong(hwnd, GWL_STYLE) & ~static_cast<LONG>(BS_TYPEMASK)) |
                                                       static_cast<LONG>(wParam & BS_TYPEMASK)));
      if (LOWORD(static_cast<DWORD>(lParam))) Redraw(hwnd);
      return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace w16
