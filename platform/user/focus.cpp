/*
 * Holds the one active top-level window and the one window with the focus, and sends the messages
 * that go with a change of either. SetFocus first activates the top-level window it needs;
 * ActivateAnother finds a successor for a window that is leaving. Message handlers may move the
 * focus again, so SetFocus checks its own handle before going on.
 */
#include "platform/display/display.h"
#include "platform/user/dialog_state.h"
#include "platform/user/focus_state.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint_scheduler.h"
#include "platform/user/window_data.h"

namespace w16 {

namespace {
HWND activeWindow;
HWND focusWindow;

bool CanActivate(HWND h) {
  Window* w = FindWindowData(h);
  return w && !w->parent && !w->destroying && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED);
}
}  // namespace

HWND GetActiveWindow() { return activeWindow; }
HWND GetFocus() { return focusWindow; }

BOOL IsChild(HWND parent, HWND hwnd) {
  for (Window* w = FindWindowData(hwnd); w && w->parent; w = FindWindowData(w->parent))
    if (w->parent == parent) return TRUE;
  return FALSE;
}

HWND SetActiveWindow(HWND hwnd) {
  Window* w = FindWindowData(hwnd);
  if (!w) return nullptr;
  // A child handle stands for its top-level window, which is what becomes active.
  w = TopLevelOf(w);
  hwnd = w->handle;
  const HWND previous = activeWindow;
  if (hwnd == previous) return previous;
  if (IsWindow(previous)) {
    SendMessage(previous, WM_NCACTIVATE, FALSE, 0);
    SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(hwnd.value, 0));
    // Keyboard input belongs to the active window's children only.
    if (focusWindow && (focusWindow == previous || IsChild(previous, focusWindow))) {
      const HWND lost = focusWindow;
      // Cleared before the message goes out, so that a handler calling GetFocus no longer sees the
      // window that lost it.
      focusWindow = nullptr;
      SendMessage(lost, WM_KILLFOCUS, 0, 0);
    }
  }
  activeWindow = hwnd;
  if ((w->style & WS_VISIBLE)) Display().RaiseWindow(hwnd.value);
  SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
  // Both captions change colour at once, not when the program next lets a paint through
  // (a busy one may not for a long while).
  PaintFrameNow(previous);
  PaintFrameNow(hwnd);
  SendMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(previous.value, 0));
  return previous;
}

HWND SetFocus(HWND hwnd) {
  const HWND previous = focusWindow;
  // A null handle is accepted and takes the focus away from everyone; a handle of a window that is
  // gone changes nothing.
  if (hwnd && !IsWindow(hwnd)) return previous;
  if (hwnd == previous) return previous;
  if (hwnd) {
    Window* top = TopLevelOf(FindWindowData(hwnd));
    if (top->handle != activeWindow) SetActiveWindow(top->handle);
  }
  focusWindow = hwnd;
  if (IsWindow(previous)) SendMessage(previous, WM_KILLFOCUS, hwnd.value, 0);
  // The WM_KILLFOCUS handler may have given the focus elsewhere; this window must then not be told
  // that it has it. The border below is guarded for the same reason after WM_SETFOCUS.
  if (hwnd && focusWindow == hwnd) SendMessage(hwnd, WM_SETFOCUS, previous.value, 0);
  if (hwnd && focusWindow == hwnd) MoveDefaultBorder(hwnd);
  return previous;
}

void ActivateAnother(HWND leaving) {
  Window* w = FindWindowData(leaving);
  // The owner comes first, so closing a dialog returns to the window it belongs to; failing that,
  // the list of top-level windows is searched from its end.
  if (w && CanActivate(w->owner)) {
    SetActiveWindow(w->owner);
    return;
  }
  const auto& tops = TopLevelWindows();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it)
    if (*it != leaving && CanActivate(*it)) {
      SetActiveWindow(*it);
      return;
    }
  if (activeWindow == leaving) activeWindow = nullptr;
}

void ForgetFocusAndActivation(HWND hwnd) {
  // The focus is dropped without WM_KILLFOCUS, also when a descendant of the window held it.
  if (focusWindow && (focusWindow == hwnd || IsChild(hwnd, focusWindow))) focusWindow = nullptr;
  if (activeWindow == hwnd) {
    ActivateAnother(hwnd);
    if (activeWindow == hwnd) activeWindow = nullptr;
  }
}

}  // namespace w16
