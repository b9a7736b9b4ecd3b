/*
 * Keeps a window's vertical scroll position, range and disabled flag, and draws the bar from them.
 * The setters change the fields in the window's data and then ask for a repaint of the frame;
 * PaintVerticalScrollBar later turns the stored values into arrows, track and thumb. Every entry
 * point that takes a bar number ignores bars other than SB_VERT. None of them sends a scroll
 * message.
 */
#include "platform/user/scroll_bar.h"

#include <algorithm>

#include "platform/user/bevel.h"
#include "platform/user/frame_metrics.h"
#include "platform/user/painting.h"

namespace w16 {

namespace {

// The bar is in the frame, so ncPaint is set as well as invalidating; the client background needs
// no erasing.
void Redraw(Window& w) {
  w.ncPaint = true;
  InvalidateRect(w.handle, nullptr, FALSE);
}

// An arrow box: a raised button with a triangle pointing up or down, black, or grey when
// the bar is disabled.
void PaintArrow(HDC dc, RECT box, bool up, bool enabled) {
  FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
  FrameRect(dc, &box, GetSysColorBrush(COLOR_WINDOWFRAME));
  RECT face = box;
  InflateRect(&face, -1, -1);
  PaintBevel(dc, face, false, 1);
  // The centre is shifted by 2 to balance the four rows, which are 1, 3, 5 and 7 pixels wide from
  // the tip. In a box from 0 to 16 the up arrow fills rows 6 to 9 and the down arrow rows 10 to 7.
  const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2 + (up ? -2 : 2);
  HBRUSH black = GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  for (int row = 0; row < 4; ++row) {
    RECT line{cx - row, up ? cy + row : cy - row, cx + row + 1, (up ? cy + row : cy - row) + 1};
    FillRect(dc, &line, black);
  }
}

}  // namespace

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  Window* w = FindWindowData(hwnd);
  if (!w || bar != SB_VERT) return 0;
  const int old = w->vscroll.pos;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires. In a range of 0 to 10, a position of 15 is stored as 10.
  w->vscroll.pos = std::clamp(pos, w->vscroll.min, std::max(w->vscroll.min, w->vscroll.max));
  if (redraw) Redraw(*w);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  Window* w = FindWindowData(hwnd);
  return w && bar == SB_VERT ? w->vscroll.pos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
  Window* w = FindWindowData(hwnd);
  if (!w || bar != SB_VERT) return FALSE;
  w->vscroll.min = min;
  // A max below min collapses the range to the single value min, and the position is then pulled
  // into the new range.
  w->vscroll.max = std::max(min, max);
  w->vscroll.pos = std::clamp(w->vscroll.pos, min, w->vscroll.max);
  if (redraw) Redraw(*w);
  return TRUE;
}

void ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  Window* w = FindWindowData(hwnd);
  // Does nothing if the style bit already matches, which saves a needless repaint.
  if (!w || bar != SB_VERT || ((w->style & WS_VSCROLL) != 0) == (show != FALSE)) return;
  w->style = show ? (w->style | WS_VSCROLL) : (w->style & ~WS_VSCROLL);
  Redraw(*w);
}

BOOL EnableScrollBar(HWND hwnd, int bar, UINT arrows) {
  Window* w = FindWindowData(hwnd);
  if (!w || bar != SB_VERT) return FALSE;
  const bool disabled = arrows == ESB_DISABLE_BOTH;
  // FALSE here means that nothing changed, as well as an unknown window or bar.
  if (w->vscroll.disabled == disabled) return FALSE;
  w->vscroll.disabled = disabled;
  Redraw(*w);
  return TRUE;
}

void PaintVerticalScrollBar(HDC dc, const Window& w) {
  RECT bar = VerticalScrollBar(w);
  if (IsRectEmpty(&bar)) return;
  const int side = bar.right - bar.left;
  RECT upBox{bar.left, bar.top, bar.right, bar.top + side};
  RECT downBox{bar.left, bar.bottom - side, bar.right, bar.bottom};
  // The track overlaps each arrow box by one pixel so that their border lines coincide.
  RECT track{bar.left, upBox.bottom - 1, bar.right, downBox.top + 1};
  FillRect(dc, &track, GetSysColorBrush(COLOR_SCROLLBAR));
  FrameRect(dc, &track, GetSysColorBrush(COLOR_WINDOWFRAME));
  PaintArrow(dc, upBox, true, !w.vscroll.disabled);
  PaintArrow(dc, downBox, false, !w.vscroll.disabled);
  const int range = w.vscroll.max - w.vscroll.min;
  // The thumb is as long as an arrow box, so its top can travel only the track's length less that
  // side.
  const int room = track.bottom - track.top - side;
  if (w.vscroll.disabled || range <= 0 || room <= 0) return;
  // For a bar from 0 to 100 with side 16, the track runs from 15 to 85 and room is 54. Position 5
  // of 0 to 10 puts the top at 15 + 27 = 42; position 10 puts it at 69, so the thumb ends at 85.
  const int top = track.top + room * (w.vscroll.pos - w.vscroll.min) / range;
  RECT thumb{bar.left, top, bar.right, top + side};
  FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
  FrameRect(dc, &thumb, GetSysColorBrush(COLOR_WINDOWFRAME));
  InflateRect(&thumb, -1, -1);
  PaintBevel(dc, thumb, false, 1);
}

}  // namespace w16
