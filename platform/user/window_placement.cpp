// Showing, enabling and placing windows.

#include "platform/trace/trace.h"
#include "platform/display/display.h"
#include "platform/user/focus_state.h"
#include "platform/user/frame_metrics.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint_scheduler.h"
#include "platform/user/painting.h"
#include "platform/user/top_level_display.h"
#include "platform/user/window_data.h"

namespace w16 {

namespace {

// `area` is in the parent's client coordinates, as a child's `rect` is. Does nothing for a
// top-level window.
void RepaintParentArea(const Window& w, const RECT& area) {
  if (w.parent) InvalidateRect(w.parent, &area, TRUE);
}

// A shown top-level window goes to the host's icon and back; it stays visible to the
// program (WS_VISIBLE), as a minimized window did.
BOOL SetIconic(Window& w, bool iconic) {
  const bool wasVisible = (w.style & WS_VISIBLE) != 0;
  if (w.parent || !wasVisible || w.iconic == iconic) return wasVisible;
  w.iconic = iconic;
  Display().IconifyWindow(w.handle.value, iconic);
  Trace(iconic ? "window-minimize" : "window-restore", {TraceField::Number("hwnd", w.handle.value)});
  if (!iconic) InvalidateWhole(w);
  return wasVisible;
}

// A top-level window fills the screen, its frame just outside it, and goes back to where
// it was; it is told its new size (WM_SIZE) and repaints whole.
void SetMaximized(Window& w, bool maximized) {
  if (w.parent || w.maximized == maximized) return;
  // Taken before `restored` is overwritten below; when going back, this is the target.
  RECT to = w.restored;
  if (maximized) {
    w.restored = w.rect;
    const SIZE screen = Display().ScreenSize();
    const RECT in = NonClientInsets(w.style);
    // With side insets of 4 on a screen 640 wide, left is -4 and right is 644, so the frame's
    // sides fall off screen.
    to = {-in.left, -in.left, screen.cx + in.right, screen.cy + in.bottom};
  }
  // Set before the move, whose messages may read the flag or destroy the window; `w` must not be
  // used after MoveWindow.
  w.maximized = maximized;
  Trace(maximized ? "window-maximize" : "window-restore", {TraceField::Number("hwnd", w.handle.value)});
  MoveWindow(w.handle, to.left, to.top, to.right - to.left, to.bottom - to.top, TRUE);
}

}  // namespace

BOOL ShowWindow(HWND hwnd, int command) {
  Window* w = FindWindowData(hwnd);
  if (!w) return FALSE;
  const bool wasVisible = (w->style & WS_VISIBLE) != 0;
  if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE)
    return SetIconic(*w, true);
  // Only the icon state is undone here. A window minimized while maximized comes back maximized,
  // and a second SW_RESTORE brings it to its old place.
  if (w->iconic && (command == SW_RESTORE || command == SW_SHOWNORMAL)) return SetIconic(*w, false);
  if (command == SW_SHOWMAXIMIZED) SetMaximized(*w, true);
  if (w->maximized && (command == SW_RESTORE || command == SW_SHOWNORMAL)) SetMaximized(*w, false);
  // Maximizing or restoring sends WM_MOVE and WM_SIZE, and their handlers may have destroyed the
  // window.
  if (!(w = FindWindowData(hwnd))) return wasVisible;
  const bool show = command != SW_HIDE;
  // Visibility stays as it is, so there is no message or repaint; at most the top-level window is
  // activated.
  if (show == wasVisible) {
    if (show && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && !w->parent) SetActiveWindow(hwnd);
    return wasVisible;
  }
  // Sent before the style bit changes, so the handler still finds the old state in WS_VISIBLE.
  SendMessage(hwnd, WM_SHOWWINDOW, show, 0);
  if (!(w = FindWindowData(hwnd))) return wasVisible;
  if (show) w->style |= WS_VISIBLE;
  else w->style &= ~WS_VISIBLE;

  // A child has no window on the display: showing it repaints the child, hiding it repaints the
  // part of the parent it covered.
  if (w->parent) {
    if (show) InvalidateWhole(*w);
    else RepaintParentArea(*w, w->rect);
    return wasVisible;
  }
  Display().ShowWindow(hwnd.value, show);
  Trace(show ? "window-show" : "window-hide", {TraceField::Number("hwnd", hwnd.value)});
  if (show) {
    InvalidateWhole(*w);
    if (command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && !(w->style & WS_DISABLED))
      SetActiveWindow(hwnd);
  } else if (GetActiveWindow() == hwnd) {
    ActivateAnother(hwnd);
  }
  return wasVisible;
}

BOOL IsIconic(HWND hwnd) {
  Window* w = FindWindowData(hwnd);
  return w && w->iconic;
}

BOOL IsWindowVisible(HWND hwnd) {
  Window* w = FindWindowData(hwnd);
  return w && IsShown(*w);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = FindWindowData(hwnd);
  if (!w) return FALSE;
  const bool wasDisabled = (w->style & WS_DISABLED) != 0;
  // True when nothing would change: for an enabled window and `enable` TRUE both sides are false,
  // so no WM_ENABLE is sent.
  if (wasDisabled == !enable) return wasDisabled;
  if (enable) w->style &= ~WS_DISABLED;
  else w->style |= WS_DISABLED;
  // A disabled window must not keep the keyboard, whether it has the focus itself or one of its
  // descendants does.
  if (!enable && (GetFocus() == hwnd || IsChild(hwnd, GetFocus()))) SetFocus(nullptr);
  SendMessage(hwnd, WM_ENABLE, enable, 0);
  InvalidateRect(hwnd, nullptr, TRUE);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = FindWindowData(hwnd);
  return w && !(w->style & WS_DISABLED);
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  Window* w = FindWindowData(hwnd);
  if (!w) return FALSE;
  const RECT old = w->rect;
  w->rect = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
  // Comes before the messages, so that handlers find a top-level window's surface already at its
  // new size.
  UpdateDisplayPlacement(*w);
  const RECT client = ClientArea(*w);
  // Carries the client area's corner, not the window's: a window moved to (100, 50) with its
  // client area at (4, 24) inside it reports (104, 74).
  SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(x + client.left), static_cast<WORD>(y + client.top)));
  SendMessage(hwnd, WM_SIZE, 0,
              MAKELPARAM(static_cast<WORD>(client.right - client.left), static_cast<WORD>(client.bottom - client.top)));
  if (!(w = FindWindowData(hwnd))) return TRUE;
  // A top-level window's surface is whole again only after a full repaint.
  if (repaint || !w->parent || old.right - old.left != width || old.bottom - old.top != height)
    InvalidateWhole(*w);
  // The old place uncovers what lay beneath the child, and the new one may overlap other parts of
  // the parent.
  if (w->parent && (w->style & WS_VISIBLE)) {
    RepaintParentArea(*w, old);
    RepaintParentArea(*w, w->rect);
  }
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rc) {
  Window* w = FindWindowData(hwnd);
  if (!w || !rc) return FALSE;
  *rc = w->rect;
  // A child's rectangle is relative to its parent's client area. With that area at (104, 74) on
  // the screen, (10, 20, 60, 40) becomes (114, 94, 164, 114).
  if (Window* parent = FindWindowData(w->parent)) {
    POINT origin{0, 0};
    ClientToScreen(parent->handle, &origin);
    OffsetRect(rc, origin.x, origin.y);
  }
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rc) {
  Window* w = FindWindowData(hwnd);
  if (!w || !rc) return FALSE;
  RECT client = ClientArea(*w);
  *rc = {0, 0, client.right - client.left, client.bottom - client.top};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* pt) {
  Window* w = FindWindowData(hwnd);
  if (!w || !pt) return FALSE;
  // Each level adds the window's corner and its client offset, up to the top-level window, whose
  // corner is in screen coordinates. Point (1, 1) in a frameless child at (10, 20) becomes (11,
  // 21), then (115, 95) in a window at (100, 50) with client offset (4, 24).
  for (; w; w = FindWindowData(w->parent)) {
    RECT client = ClientArea(*w);
    pt->x += w->rect.left + client.left;
    pt->y += w->rect.top + client.top;
  }
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* pt) {
  if (!pt) return FALSE;
  // Finds where the client origin lies on the screen and subtracts it, which makes this the exact
  // inverse of ClientToScreen.
  POINT origin{0, 0};
  if (!ClientToScreen(hwnd, &origin)) return FALSE;
  pt->x -= origin.x;
  pt->y -= origin.y;
  return TRUE;
}

}  // namespace w16
