#include "platform/user/host_input.h"

#include <cctype>

#include "platform/display/display.h"
#include "platform/display/virtual_keys.h"
#include "platform/user/frame_metrics.h"
#include "platform/user/frame_sizing.h"
#include "platform/user/message_queue.h"
#include "platform/user/window_data.h"

namespace w16 {

namespace {

constexpr LPARAM kShiftBit = LPARAM(1) << 25;
constexpr LPARAM kControlBit = LPARAM(1) << 26;
constexpr LPARAM kAltBit = LPARAM(1) << 29;

HWND capture;

HWND KeyTarget() {
  if (HWND focus = GetFocus()) return focus;
  return GetActiveWindow();
}

// The window owned by `top` that keeps it disabled (its modal dialog or message box).
HWND EnabledOwnedWindow(HWND top) {
  for (HWND h : TopLevelWindows()) {
    Window* w = FindWindowData(h);
    if (w && w->owner == top && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED)) return h;
  }
  return nullptr;
}

// A click or activation on a window that a modal window disables goes to the modal one.
Window* Activatable(HWND top) {
  Window* w = FindWindowData(top);
  while (w && (w->style & WS_DISABLED)) w = FindWindowData(EnabledOwnedWindow(w->handle));
  return w;
}

// The deepest visible, enabled child of `w` under the window-relative point.
HWND ChildAt(Window& w, POINT pt) {
  RECT client = ClientArea(w);
  POINT inClient{pt.x - client.left, pt.y - client.top};
  for (auto it = w.children.rbegin(); it != w.children.rend(); ++it) {
    Window* c = FindWindowData(*it);
    if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED)) continue;
    if (PtInRect(&c->rect, inClient))
      return ChildAt(*c, POINT{inClient.x - c->rect.left, inClient.y - c->rect.top});
  }
  return w.handle;
}

void PostMouse(HWND target, UINT message, POINT screen) {
  POINT pt = screen;
  ScreenToClient(target, &pt);
  PostMessage(target, message, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
}

void MouseDown(const InputEvent& e, bool doubleClick) {
  if (e.button != MouseButton::Left) return;
  Window* top = Activatable(HWND(static_cast<std::uint16_t>(e.window)));
  if (!top) return;
  if (top->handle != HWND(static_cast<std::uint16_t>(e.window))) {
    SetActiveWindow(top->handle);  // the modal window comes forward instead
    return;
  }
  if (!top->noActivate) SetActiveWindow(top->handle);
  POINT pt{e.screen.x - top->rect.left, e.screen.y - top->rect.top};
  RECT sys = SystemMenuBox(*top), min = MinimizeBox(*top), max = MaximizeBox(*top), client = ClientArea(*top);
  if (PtInRect(&sys, pt)) {
    PostMessage(top->handle, WM_SYSCOMMAND, SC_KEYMENU, 0);
  } else if (PtInRect(&min, pt)) {
    PostMessage(top->handle, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  } else if (PtInRect(&max, pt)) {
    PostMessage(top->handle, WM_SYSCOMMAND, top->maximized ? SC_RESTORE : SC_MAXIMIZE, 0);
  } else if (const unsigned edges = FrameEdgesAt(*top, pt)) {
    BeginFrameDrag(top->handle, edges, e.screen);
  } else if (PtInRect(&client, pt)) {
    HWND target = capture ? capture : ChildAt(*top, pt);
    Window* t = FindWindowData(target);
    const bool dbl = doubleClick && t && (t->cls.style & CS_DBLCLKS);
    PostMouse(target, dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, e.screen);
  }
}

void MouseOther(const InputEvent& e, UINT message) {
  // The pointer belongs to a drag of a sizing frame until the button is released.
  if (FrameDragActive()) {
    FrameDragTo(e.screen);
    if (message == WM_LBUTTONUP && e.button == MouseButton::Left) EndFrameDrag();
    return;
  }
  HWND target = capture;
  if (!target) {
    Window* top = FindWindowData(HWND(static_cast<std::uint16_t>(e.window)));
    if (!top || (top->style & WS_DISABLED)) return;
    POINT pt{e.screen.x - top->rect.left, e.screen.y - top->rect.top};
    RECT client = ClientArea(*top);
    if (!PtInRect(&client, pt)) return;
    target = ChildAt(*top, pt);
  }
  if (message == WM_LBUTTONUP && e.button != MouseButton::Left) return;
  PostMouse(target, message, e.screen);
}

// Letters and the space bar typed with Alt come as key presses only; they carry their
// character so that TranslateMessage makes the WM_SYSCHAR of mnemonics and Alt+Space.
std::uint8_t AltCharacter(int vk) {
  if (vk == VK_SPACE) return ' ';
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return static_cast<std::uint8_t>(std::tolower(vk));
  return 0;
}

}  // namespace

void TakeHostEvent(const InputEvent& e) {
  const HWND window(static_cast<std::uint16_t>(e.window));
  switch (e.kind) {
    case InputKind::KeyDown: {
      const bool alt = e.modifiers & kModAlt;
      HWND target = KeyTarget();
      if (!target) return;
      PostMessage(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(e.virtualKey),
                  MakeKeyParam(alt ? AltCharacter(e.virtualKey) : 0, e.modifiers));
      return;
    }
    case InputKind::KeyUp:
      if (HWND target = KeyTarget())
        PostMessage(target, (e.modifiers & kModAlt) ? WM_SYSKEYUP : WM_KEYUP, static_cast<WPARAM>(e.virtualKey),
                    MakeKeyParam(0, e.modifiers));
      return;
    case InputKind::Char:
      if (e.modifiers & kModAlt) return;  // typed as WM_SYSCHAR from its key press
      if (HWND target = KeyTarget()) PostMessage(target, WM_CHAR, e.character, 1);
      return;
    case InputKind::MouseDown: MouseDown(e, false); return;
    case InputKind::MouseDoubleClick: MouseDown(e, true); return;
    case InputKind::MouseUp: MouseOther(e, WM_LBUTTONUP); return;
    case InputKind::MouseMove: MouseOther(e, WM_MOUSEMOVE); return;
    case InputKind::Close:
      if (Window* w = Activatable(window); w && w->handle == window) PostMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      return;
    case InputKind::Moved:
      if (Window* w = FindWindowData(window)) {
        OffsetRect(&w->rect, e.screen.x - w->rect.left, e.screen.y - w->rect.top);
        PostMessage(window, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(e.screen.x), static_cast<WORD>(e.screen.y)));
      }
      return;
    case InputKind::Iconified:
    case InputKind::Restored:
      if (Window* w = FindWindowData(window); w && !w->parent && w->iconic != (e.kind == InputKind::Iconified))
        ShowWindow(window, e.kind == InputKind::Iconified ? SW_MINIMIZE : SW_RESTORE);
      return;
    case InputKind::Activated:
      // A host may hand its focus to a dropped list's window; the list still lives inside
      // its dialog's activation.
      if (Window* w = Activatable(window); w && !w->noActivate) SetActiveWindow(w->handle);
      return;
  }
}

LPARAM MakeKeyParam(std::uint8_t character, unsigned modifiers) {
  LPARAM l = 1 | (static_cast<LPARAM>(character) << 16);
  if (modifiers & kModShift) l |= kShiftBit;
  if (modifiers & kModControl) l |= kControlBit;
  if (modifiers & kModAlt) l |= kAltBit;
  return l;
}

std::uint8_t KeyMessageCharacter(LPARAM lParam) { return static_cast<std::uint8_t>((lParam >> 16) & 0xFF); }

unsigned KeyMessageModifiers(LPARAM lParam) {
  unsigned m = 0;
  if (lParam & kShiftBit) m |= kModShift;
  if (lParam & kControlBit) m |= kModControl;
  if (lParam & kAltBit) m |= kModAlt;
  return m;
}

void PostKeyPress(int virtualKey, std::uint8_t character, unsigned modifiers) {
  HWND target = KeyTarget();
  if (!target) return;
  const bool alt = modifiers & kModAlt;
  PostMessage(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(virtualKey), MakeKeyParam(character, modifiers));
  PostMessage(target, alt ? WM_SYSKEYUP : WM_KEYUP, static_cast<WPARAM>(virtualKey), MakeKeyParam(0, modifiers));
}

void PumpHostInput() {
  // A program that has shown nothing yet has no display to take input from, and must not
  // start one: without a display that would end it.
  if (!DisplayStarted()) return;
  InputEvent e;
  while (Display().PollEvent(e)) TakeHostEvent(e);
}

HWND SetCapture(HWND hwnd) {
  HWND old = capture;
  capture = IsWindow(hwnd) ? hwnd : HWND();
  return old;
}

BOOL ReleaseCapture() {
  capture = nullptr;
  return TRUE;
}

HWND GetCapture() {
  if (!IsWindow(capture)) capture = nullptr;
  return capture;
}

}  // namespace w16
