#include "platform/user/keyboard_move.h"

#include "platform/display/virtual_keys.h"
#include "platform/user/message_queue.h"
#include "platform/user/window_data.h"

namespace w16 {

namespace {

constexpr int kStep = 8;  // pixels an arrow key moves the window

bool IsKeyboardMessage(UINT message) { return message >= WM_KEYDOWN && message <= WM_SYSCHAR; }

}  // namespace

void MoveWithKeyboard(HWND hwnd) {
  Window* w = FindWindowData(hwnd);
  if (!w || w->parent || w->iconic) return;
  const RECT start = w->rect;
  POINT at{start.left, start.top};
  const int width = start.right - start.left, height = start.bottom - start.top;
  MSG msg;
  // The keyboard belongs to the move until it ends; everything else (painting, timers)
  // goes on as usual, and a mouse press keeps the place reached.
  for (;;) {
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (!IsWindow(hwnd)) return;
    if (msg.message == WM_LBUTTONDOWN) return;
    if (!IsKeyboardMessage(msg.message)) {
      DispatchMessage(&msg);
      continue;
    }
    if (msg.message != WM_KEYDOWN) continue;
    switch (static_cast<int>(msg.wParam)) {
      case VK_LEFT: at.x -= kStep; break;
      case VK_RIGHT: at.x += kStep; break;
      case VK_UP: at.y -= kStep; break;
      case VK_DOWN: at.y += kStep; break;
      case VK_RETURN: return;
      case VK_ESCAPE: MoveWindow(hwnd, start.left, start.top, width, height, TRUE); return;
      default: continue;
    }
    MoveWindow(hwnd, at.x, at.y, width, height, TRUE);
  }
}

}  // namespace w16
