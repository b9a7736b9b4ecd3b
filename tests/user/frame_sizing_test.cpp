// Sizing a window by its sizing frame: the edges a press grabs, a drag of the frame, and
// the system menu's Size with the arrow keys. The window is told its new size each time.

#include <gtest/gtest.h>

#include <vector>

#include "platform/display/input_event.h"
#include "platform/display/virtual_keys.h"
#include "platform/user/frame_sizing.h"
#include "platform/user/host_input.h"
#include "platform/user/menu.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"
#include "window_test_support.h"

namespace {

using namespace w16;

constexpr STYLE kSizable = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_VISIBLE;

SIZE lastSize;
int clientMoves;

LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) lastSize = {LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam))};
  if (message == WM_MOUSEMOVE || message == WM_LBUTTONUP) ++clientMoves;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND MakeSizable(STYLE style = kSizable) {
  WNDCLASS wc;
  wc.lpfnWndProc = RecordingProc;
  wc.lpszClassName = "SizingClass";
  RegisterClass(wc);
  HWND w = CreateWindow("SizingClass", "Sizing", style, 100, 100, 200, 100, nullptr, 0, GetProgramInstance());
  window_tests::DrainMessages();
  lastSize = {};
  clientMoves = 0;
  return w;
}

RECT WindowRect(HWND w) {
  RECT rc;
  GetWindowRect(w, &rc);
  return rc;
}

void ExpectRect(const RECT& got, const RECT& want, const char* what) {
  EXPECT_EQ(got.left, want.left) << what;
  EXPECT_EQ(got.top, want.top) << what;
  EXPECT_EQ(got.right, want.right) << what;
  EXPECT_EQ(got.bottom, want.bottom) << what;
}

// The frame is 4 pixels wide; a corner reaches 22 pixels along it, as far as a caption box.
TEST(FrameSizing, APressGrabsTheEdgesUnderIt) {
  HWND w = MakeSizable();
  const Window& data = *FindWindowData(w);
  struct Case {
    POINT at;
    unsigned edges;
  } cases[] = {
      {{1, 50}, kEdgeLeft},
      {{198, 50}, kEdgeRight},
      {{100, 0}, kEdgeTop},
      {{100, 97}, kEdgeBottom},
      {{0, 0}, kEdgeLeft | kEdgeTop},
      {{21, 2}, kEdgeLeft | kEdgeTop},
      {{22, 2}, kEdgeTop},
      {{197, 80}, kEdgeRight | kEdgeBottom},
      {{2, 85}, kEdgeLeft | kEdgeBottom},
      {{100, 10}, 0},   // the caption
      {{100, 50}, 0},   // the client area
      {{200, 50}, 0},   // beside the window
  };
  for (const Case& c : cases) EXPECT_EQ(FrameEdgesAt(data, c.at), c.edges) << c.at.x << "," << c.at.y;
  DestroyWindow(w);
}

TEST(FrameSizing, OnlyASizingFrameInItsNormalStateIsGrabbed) {
  HWND fixed = MakeSizable(kSizable & ~WS_THICKFRAME);
  EXPECT_EQ(FrameEdgesAt(*FindWindowData(fixed), POINT{1, 50}), 0u);
  EXPECT_NE(GetMenuState(GetSystemMenu(fixed, FALSE), SC_SIZE, MF_BYCOMMAND) & MF_GRAYED, 0u);
  DestroyWindow(fixed);

  HWND w = MakeSizable();
  EXPECT_EQ(GetMenuState(GetSystemMenu(w, FALSE), SC_SIZE, MF_BYCOMMAND) & MF_GRAYED, 0u);
  ShowWindow(w, SW_SHOWMAXIMIZED);
  EXPECT_EQ(FrameEdgesAt(*FindWindowData(w), POINT{1, 50}), 0u);
  EXPECT_NE(GetMenuState(GetSystemMenu(w, FALSE), SC_SIZE, MF_BYCOMMAND) & MF_GRAYED, 0u);
  ShowWindow(w, SW_RESTORE);
  ExpectRect(WindowRect(w), {100, 100, 300, 200}, "restored");
  DestroyWindow(w);
  window_tests::DrainMessages();
}

// A drag as the display reports it: press on the frame, moves, release. The pointer
// belongs to the drag, not to the window's client area.
TEST(FrameSizing, DraggingTheFrameSizesTheWindow) {
  struct Case {
    const char* what;
    POINT press;  // window-relative
    POINT by;
    RECT want;
  } cases[] = {
      {"bottom-right corner", {199, 99}, {40, 30}, {100, 100, 340, 230}},
      {"left edge", {1, 50}, {-20, 15}, {80, 100, 300, 200}},
      {"top edge", {100, 1}, {5, 10}, {100, 110, 300, 200}},
      // Never smaller than the frame, caption and three caption boxes; the right edge stays.
      {"left edge past the right", {1, 50}, {400, 0}, {235, 100, 300, 200}},
      {"top edge past the bottom", {100, 1}, {0, 300}, {100, 172, 300, 200}},
  };
  for (const Case& c : cases) {
    HWND w = MakeSizable();
    const DisplayWindowId id = w.value;
    const POINT press{100 + c.press.x, 100 + c.press.y};
    const POINT mid{press.x + c.by.x / 2, press.y + c.by.y / 2}, end{press.x + c.by.x, press.y + c.by.y};
    TakeHostEvent({InputKind::MouseDown, id, press, MouseButton::Left});
    TakeHostEvent({InputKind::MouseMove, id, mid});
    TakeHostEvent({InputKind::MouseMove, id, end});
    TakeHostEvent({InputKind::MouseUp, id, end, MouseButton::Left});
    window_tests::DrainMessages();
    const RECT got = WindowRect(w);
    ExpectRect(got, c.want, c.what);
    EXPECT_EQ(lastSize.cx, got.right - got.left - 8) << c.what;
    EXPECT_EQ(lastSize.cy, got.bottom - got.top - 28) << c.what;
    EXPECT_EQ(clientMoves, 0) << c.what;
    DestroyWindow(w);
    window_tests::DrainMessages();
  }

  // After the release the pointer is the client area's again.
  HWND w = MakeSizable();
  const DisplayWindowId id = w.value;
  TakeHostEvent({InputKind::MouseDown, id, POINT{299, 150}, MouseButton::Left});
  TakeHostEvent({InputKind::MouseUp, id, POINT{310, 150}, MouseButton::Left});
  TakeHostEvent({InputKind::MouseMove, id, POINT{150, 150}});
  window_tests::DrainMessages();
  EXPECT_EQ(WindowRect(w).right, 311);
  EXPECT_EQ(clientMoves, 1);
  DestroyWindow(w);
  window_tests::DrainMessages();
}

// The first arrow on each axis picks the edge on its side, the following ones move it by
// 8 pixels; Enter keeps the size and Esc puts the window back.
TEST(FrameSizing, SizeCommandFollowsTheArrowKeys) {
  struct Case {
    std::vector<int> keys;
    RECT want;
  } cases[] = {
      {{VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN}, {100, 100, 316, 208}},
      {{VK_LEFT, VK_LEFT, VK_UP, VK_UP, VK_UP, VK_RETURN}, {92, 84, 300, 200}},
      {{VK_RIGHT, VK_LEFT, VK_LEFT, VK_RETURN}, {100, 100, 284, 200}},
      {{VK_RIGHT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT,
        VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_RETURN},
       {100, 100, 165, 200}},
      {{VK_DOWN, VK_DOWN, VK_DOWN, VK_ESCAPE}, {100, 100, 300, 200}},
  };
  for (const Case& c : cases) {
    HWND w = MakeSizable();
    for (int key : c.keys) PostKeyPress(key, 0, 0);
    SendMessage(w, WM_SYSCOMMAND, SC_SIZE, 0);
    const RECT got = WindowRect(w);
    ExpectRect(got, c.want, "keys");
    if (c.keys.back() == VK_RETURN) {
      EXPECT_EQ(lastSize.cx, got.right - got.left - 8);
    }
    DestroyWindow(w);
    window_tests::DrainMessages();
  }
}

}  // namespace
