#include "platform/user/keyboard_move.h"

#include <functional>

#include "platform/display/virtual_keys.h"
#include "platform/user/frame_sizing.h"
#include "platform/user/message_queue.h"
#include "platform/user/window_data.h"

namespace w16 {

namespace {

constexpr int kStep = 8;  // pixels an arrow key moves the window or an edge

bool IsKeyboardMessage(UINT message) { return message >= WM_KEYDOWN && message <= WM_SYSCHAR; }

void Place(HWND hwnd, const RECT& rc) {
  MoveWindow(hwnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
}

// Runs the keyboard loop: `arrow` turns an arrow key into the window's new rectangle
// (false: the key changes nothing to show).
void FollowArrowKeys(HWND hwnd, const std::function<bool(int key, RECT& rc)>& arrow) {
  Window* w = FindWindowData(hwnd);
  if (!w) return;
  const RECT start = w->rect;
  RECT rc = start;
  MSG msg;
  // The keyboard belongs to the loop until it ends; everything else (painting, timers)
  // goes on as usual, and a mouse press keeps what was reached.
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
    const int key = static_cast<int>(msg.wParam);
    if (key == VK_RETURN) return;
    if (key == VK_ESCAPE) {
      Place(hwnd, start);
      return;
    }
    if (key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN) continue;
    if (arrow(key, rc)) Place(hwnd, rc);
  }
}

}  // namespace

void MoveWithKeyboard(HWND hwnd) {
  Window* w = FindWindowData(hwnd);
  if (!w || w->parent || w->iconic) return;
  FollowArrowKeys(hwnd, [](int key, RECT& rc) {
    const int dx = key == VK_LEFT ? -kStep : key == VK_RIGHT ? kStep : 0;
    const int dy = key == VK_UP ? -kStep : key == VK_DOWN ? kStep : 0;
    OffsetRect(&rc, dx, dy);
    return true;
  });
}

void SizeWithKeyboard(HWND hwnd) {
  Window* w = FindWindowData(hwnd);
  if (!w || !CanSizeByFrame(*w)) return;
  unsigned edges = 0;
  FollowArrowKeys(hwnd, [hwnd, &edges](int key, RECT& rc) {
    const bool across = key == VK_LEFT || key == VK_RIGHT;
    const unsigned axis = across ? (kEdgeLeft | kEdgeRight) : (kEdgeTop | kEdgeBottom);
    if (!(edges & axis)) {
      edges |= key == VK_LEFT ? kEdgeLeft : key == VK_RIGHT ? kEdgeRight : key == VK_UP ? kEdgeTop : kEdgeBottom;
      return false;
    }
    const int step = (key == VK_LEFT || key == VK_UP) ? -kStep : kStep;
    const Window* now = FindWindowData(hwnd);
    rc = SizedRect(*now, rc, edges & axis, across ? step : 0, across ? 0 : step);
    return true;
  });
}

}  // namespace w16
