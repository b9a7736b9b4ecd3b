/*
 * Turns a mouse drag on the sizing frame into new window rectangles. FrameEdgesAt tells which
 * edges a press grabs, BeginFrameDrag records them, FrameDragTo moves the window through
 * SizedRect, and EndFrameDrag clears the record. There is a single record, so one drag at a time,
 * and edges of 0 in it mean that none is going on.
 */
#include "platform/user/frame_sizing.h"

#include <algorithm>

#include "platform/user/frame_metrics.h"
#include "platform/user/message_queue.h"

namespace w16 {

namespace {

// How far along the frame from a corner a press still grabs the corner.
constexpr int kCornerReach = kDialogFrame + kSizeBox;

// The window rectangle and the pointer as they were at the press. Each move is reckoned from
// these, not from the previous step, so nothing drifts after the size has been held at its
// minimum.
struct FrameDrag {
  HWND hwnd;
  unsigned edges = 0;
  RECT start{};
  POINT from{};
};

FrameDrag drag;

// For a captioned window without a scroll bar this is 4 + 4 + 3 * 19 = 65 wide and 24 + 4 = 28
// high.
SIZE SmallestSize(const Window& w) {
  const RECT in = NonClientInsets(w.style);
  // Room for the system menu box and the minimize and maximize boxes.
  return {in.left + in.right + 3 * (kSizeBox + 1), in.top + in.bottom};
}

}  // namespace

bool CanSizeByFrame(const Window& w) {
  return (w.style & WS_THICKFRAME) && !w.parent && !w.iconic && !w.maximized && (w.style & WS_VISIBLE) &&
         !(w.style & WS_DISABLED);
}

unsigned FrameEdgesAt(const Window& w, POINT pt) {
  if (!CanSizeByFrame(w)) return 0;
  const int width = w.rect.right - w.rect.left, height = w.rect.bottom - w.rect.top;
  if (pt.x < 0 || pt.y < 0 || pt.x >= width || pt.y >= height) return 0;
  const bool onLeft = pt.x < kDialogFrame, onRight = pt.x >= width - kDialogFrame;
  const bool onTop = pt.y < kDialogFrame, onBottom = pt.y >= height - kDialogFrame;
  if (!onLeft && !onRight && !onTop && !onBottom) return 0;
  unsigned edges = 0;
  // A press on one side also takes the neighbouring edge within kCornerReach (22) of the corner:
  // (10,2) grabs left and top, while (30,2) in a wide window grabs the top alone.
  if (onLeft || ((onTop || onBottom) && pt.x < kCornerReach)) edges |= kEdgeLeft;
  if (onRight || ((onTop || onBottom) && pt.x >= width - kCornerReach)) edges |= kEdgeRight;
  if (onTop || ((onLeft || onRight) && pt.y < kCornerReach)) edges |= kEdgeTop;
  if (onBottom || ((onLeft || onRight) && pt.y >= height - kCornerReach)) edges |= kEdgeBottom;
  return edges;
}

RECT SizedRect(const Window& w, RECT start, unsigned edges, int dx, int dy) {
  const SIZE least = SmallestSize(w);
  RECT rc = start;
  // The moving edge stops where the least size is reached: from 100 to 300 with a least width of
  // 65, dx = 180 gives min(280, 235) = 235.
  if (edges & kEdgeLeft) rc.left = std::min(start.left + dx, start.right - least.cx);
  if (edges & kEdgeRight) rc.right = std::max(start.right + dx, start.left + least.cx);
  if (edges & kEdgeTop) rc.top = std::min(start.top + dy, start.bottom - least.cy);
  if (edges & kEdgeBottom) rc.bottom = std::max(start.bottom + dy, start.top + least.cy);
  return rc;
}

void BeginFrameDrag(HWND hwnd, unsigned edges, POINT screen) {
  Window* w = FindWindowData(hwnd);
  if (!w || !edges) return;
  drag = {hwnd, edges, w->rect, screen};
}

bool FrameDragActive() {
  // The window may be destroyed in mid-drag; the record is then dropped, which lets FrameDragTo
  // use the window data without a check of its own.
  if (drag.edges && !FindWindowData(drag.hwnd)) drag = {};
  return drag.edges != 0;
}

void FrameDragTo(POINT screen) {
  if (!FrameDragActive()) return;
  Window* w = FindWindowData(drag.hwnd);
  const RECT to = SizedRect(*w, drag.start, drag.edges, screen.x - drag.from.x, screen.y - drag.from.y);
  if (EqualRect(&to, &w->rect)) return;
  MoveWindow(drag.hwnd, to.left, to.top, to.right - to.left, to.bottom - to.top, TRUE);
}

void EndFrameDrag() { drag = {}; }

}  // namespace w16
