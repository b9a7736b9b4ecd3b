// Creating and destroying windows.

#include <algorithm>

#include "platform/trace/trace.h"
#include "platform/display/display.h"
#include "platform/user/dialog_state.h"
#include "platform/user/focus_state.h"
#include "platform/user/frame_metrics.h"
#include "platform/user/message_queue.h"
#include "platform/user/painting.h"
#include "platform/user/paint_scheduler.h"
#include "platform/user/system_classes.h"
#include "platform/user/timer_list.h"
#include "platform/user/top_level_display.h"
#include "platform/user/window_data.h"
#include "platform/user/window_create.h"

namespace w16 {

namespace {

// Width or height CW_USEDEFAULT: the platform's default placement, here a cascade spot.
RECT InitialRect(STYLE style, int x, int y, int width, int height) {
  if (!(style & WS_CHILD)) {
    if (x == CW_USEDEFAULT) x = y = 40;
    // The width alone decides here: when it is the default, the height passed in is ignored. A
    // 1024 by 768 screen gives 768 by 576.
    if (width == CW_USEDEFAULT) {
      width = GetSystemMetrics(SM_CXSCREEN) * 3 / 4;
      height = GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
    }
  }
  return {x, y, x + std::max(width, 0), y + std::max(height, 0)};
}

}  // namespace

HWND CreateWindowEx(const WindowCreation& c) {
  const WNDCLASS* cls = FindClass(c.className);
  if (!cls) return nullptr;
  // A handle that was given but finds no window is refused below for either kind of window; a null
  // one is fine for a top-level window.
  Window* parent = FindWindowData(c.parent);
  if ((c.style & WS_CHILD) && !parent) return nullptr;
  if (c.parent && !parent) return nullptr;

  auto owned = std::make_unique<Window>();
  Window& w0 = *owned;
  w0.className = cls->lpszClassName;
  w0.cls = *cls;
  w0.proc = cls->lpfnWndProc;
  // WS_VISIBLE is held back so that the ShowWindow at the end sees a real change from hidden to
  // shown. With the bit already set it would skip WM_SHOWWINDOW and the display call.
  w0.style = c.style & ~WS_VISIBLE;
  w0.exStyle = c.exStyle;
  w0.rect = InitialRect(c.style, c.x, c.y, c.width, c.height);
  w0.extra.assign(static_cast<std::size_t>(std::max(cls->cbWndExtra, 0)), 0);
  w0.templateId = c.templateId;
  if (c.style & WS_CHILD) {
    w0.parent = c.parent;
    w0.id = c.menuOrId;
    w0.look3d = parent->look3d;
  } else if (parent) {
    // An owner is always top-level: a popup created with a button as its parent is owned by the
    // window that holds the button.
    w0.owner = TopLevelOf(parent)->handle;
  }
  const bool topLevel = !(c.style & WS_CHILD);
  Window& w = AddWindow(std::move(owned));
  const HWND hwnd = w.handle;
  // AddWindow stores the window even when no handle was free, so the entry under the null handle
  // has to be taken out again.
  if (!hwnd) {
    RemoveWindowData(hwnd);
    return nullptr;
  }
  if (topLevel) {
    AttachToDisplay(w, c.text);
    Trace("window-create", {TraceField::Number("hwnd", hwnd.value), TraceField::Number("template", c.templateId),
                            TraceField::Text("class", w.className), TraceField::Text("caption", c.text)});
  }

  // Lives on this stack frame, so the pointer in lParam is good only during the two sends. It
  // carries the style as asked for, WS_VISIBLE included.
  CREATESTRUCT cs{c.createParam, c.instance, c.menuOrId, c.parent, w.rect.bottom - w.rect.top,
                  w.rect.right - w.rect.left, w.rect.top, w.rect.left, c.style, c.text, w.className};
  const LPARAM csParam = reinterpret_cast<LPARAM>(&cs);
  // Either handler may destroy the window, hence a check after each send. WM_NCCREATE refuses with
  // 0, WM_CREATE with -1, and a refused WM_NCCREATE means WM_CREATE is not sent. From here on only
  // the handle is used, not `w`.
  if (!SendMessage(hwnd, WM_NCCREATE, 0, csParam) || !IsWindow(hwnd) ||
      SendMessage(hwnd, WM_CREATE, 0, csParam) == -1 || !IsWindow(hwnd)) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (c.style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return hwnd;
}

HWND CreateWindow(const std::string& className, const std::string& text, STYLE style, int x, int y,
                  int width, int height, HWND parent, int menuOrId, HINSTANCE instance, LPARAM createParam) {
  WindowCreation c;
  c.className = className;
  c.text = text;
  c.style = style;
  c.x = x;
  c.y = y;
  c.width = width;
  c.height = height;
  c.parent = parent;
  c.menuOrId = menuOrId;
  c.instance = instance;
  c.createParam = createParam;
  return CreateWindowEx(c);
}

BOOL IsWindow(HWND hwnd) { return FindWindowData(hwnd) != nullptr; }

BOOL DestroyWindow(HWND hwnd) {
  Window* w = FindWindowData(hwnd);
  if (!w || w->destroying) return w != nullptr;
  // Set before any message goes out, so a handler that calls DestroyWindow again gets TRUE at once
  // instead of starting a second teardown.
  w->destroying = true;
  const bool topLevel = !w->parent;
  const HWND parent = w->parent;
  const RECT rect = w->rect;

  // Owned windows go first, as on the platform.
  if (topLevel)
    for (HWND other : std::vector<HWND>(TopLevelWindows()))
      if (Window* o = FindWindowData(other); o && o->owner == hwnd) DestroyWindow(other);

  if ((w->style & WS_VISIBLE)) ShowWindow(hwnd, SW_HIDE);
  ForgetFocusAndActivation(hwnd);
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  // Looked up again because handlers have run. The children still exist during WM_DESTROY and are
  // gone by WM_NCDESTROY; the loop walks a copy since each child takes itself out of this list.
  if ((w = FindWindowData(hwnd))) {
    for (HWND c : std::vector<HWND>(w->children)) DestroyWindow(c);
  }
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  KillWindowTimers(hwnd);
  if (topLevel) {
    DetachFromDisplay(hwnd);
    Trace("window-destroy", {TraceField::Number("hwnd", hwnd.value)});
  } else if (Window* p = FindWindowData(parent); p && IsShown(*p)) {
    // The rectangle saved at the start is already in the parent's client coordinates.
    InvalidateRect(parent, &rect, TRUE);
  }
  RemoveWindowData(hwnd);
  return TRUE;
}

}  // namespace w16
