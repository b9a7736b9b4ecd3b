// The static control: text (left, centred, right), icons, frames and filled rectangles.

#include <cstdlib>

#include "platform/user/message_queue.h"
#include "platform/user/painting.h"
#include "platform/user/static_state.h"
#include "platform/user/system_classes.h"
#include "platform/user/window_create.h"

namespace w16 {

namespace {

STYLE TypeOf(HWND hwnd) { return static_cast<STYLE>(GetWindowLong(hwnd, GWL_STYLE)) & SS_TYPEMASK; }

// An icon static sizes itself to its icon, as the platform's does.
void SetIcon(HWND hwnd, StaticState& s, HICON icon) {
  s.icon = icon;
  if (!icon) return;
  const SIZE size = GetIconSize(icon);
  Window* w = FindWindowData(hwnd);
  MoveWindow(hwnd, w->rect.left, w->rect.top, size.cx, size.cy, TRUE);
}

}  // namespace

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  StaticState* s = ControlStateOf<StaticState>(hwnd);
  if (!s) return 0;
  switch (message) {
    case WM_CREATE:
      // The template names the icon by its resource id in place of a text.
      if (TypeOf(hwnd) == SS_ICON)
        if (auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam))
          SetIcon(hwnd, *s, LoadIcon(cs->hInstance ? cs->hInstance : GetProgramInstance(), std::atoi(cs->lpszName.c_str())));
      return 0;
    case WM_PAINT: PaintStatic(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      // A label shows its new text at once: a program that names the file it is about to
      // copy lets no message through before the copy.
      InvalidateRect(hwnd, nullptr, TRUE);
      UpdateWindow(hwnd);
      return r;
    }
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case STM_SETICON: {
      HICON old = s->icon;
      SetIcon(hwnd, *s, reinterpret_cast<HICON>(wParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON: return reinterpret_cast<LRESULT>(s->icon);
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace w16
