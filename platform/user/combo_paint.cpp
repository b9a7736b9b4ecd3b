// The closed drop-down list combo box: the selected item in a bordered field, highlighted
// while the box has the focus, and the button with the arrow over a bar at the right.

#include "platform/user/bevel.h"
#include "platform/user/combo_state.h"
#include "platform/user/control_painter.h"
#include "platform/user/owner_draw.h"

namespace w16 {

namespace {

// A pressed button drops the bevel and moves the arrow and its bar one pixel right and down; the
// face fill and frame stay the same.
void PaintButtonBox(HDC dc, RECT box, bool pressed) {
  FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
  FrameRect(dc, &box, GetSysColorBrush(COLOR_WINDOWFRAME));
  RECT face = box;
  InflateRect(&face, -1, -1);
  if (!pressed) PaintBevel(dc, face, false, 1);
  const int cx = (box.left + box.right) / 2 + (pressed ? 1 : 0);
  const int cy = (box.top + box.bottom) / 2 - 3 + (pressed ? 1 : 0);
  HBRUSH black = GetSysColorBrush(COLOR_BTNTEXT);
  for (int row = 0; row < 4; ++row) {
    // Each row loses a pixel at both ends, so the widths run 7, 5, 3, 1 and the triangle points
    // down; row 3 covers only column cx.
    RECT line{cx - 3 + row, cy + row, cx + 4 - row, cy + row + 1};
    FillRect(dc, &line, black);
  }
  RECT bar{cx - 3, cy + 6, cx + 4, cy + 7};
  FillRect(dc, &bar, black);
}

}  // namespace

void PaintCombo(HWND hwnd, const ComboState& s) {
  ControlPainter p(hwnd);
  if (!p) return;
  HDC dc = p.dc;
  const Window* w = p.window;
  const RECT rc = p.client;
  // This call also sets the DC's text colour, so it has to come before the highlight and grey
  // colours chosen further down.
  HBRUSH background = ControlColors(hwnd, dc, CTLCOLOR_EDIT);
  const int button = GetSystemMetrics(SM_CXVSCROLL);
  // The extra pixel makes the field's right border and the button's left border share one column.
  RECT field{rc.left, rc.top, rc.right - button + 1, rc.bottom};
  FillRect(dc, &field, background);
  FrameRect(dc, &field, GetSysColorBrush(COLOR_WINDOWFRAME));
  PaintButtonBox(dc, RECT{rc.right - button, rc.top, rc.right, rc.bottom}, s.dropped);

  RECT text = field;
  InflateRect(&text, -2, -2);
  const bool focused = GetFocus() == hwnd;
  if (IsOwnerDrawn(hwnd)) {
    const UINT state = ODS_COMBOBOXEDIT | (focused ? ODS_SELECTED | ODS_FOCUS : 0);
    // With no selection the field keeps just its background. Owner-drawn boxes return before the
    // highlight and focus rectangle, which are left to the item's drawing through the state flags.
    if (s.list.selected >= 0) DrawOwnedItem(hwnd, dc, text, s.list.selected, state);
    return;
  }
  SetBkMode(dc, TRANSPARENT);
  if (focused && s.list.selected >= 0) {
    FillRect(dc, &text, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  // Set after the highlight colour, so grey wins when both apply.
  if (w->style & WS_DISABLED) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  if (s.list.selected >= 0) {
    RECT label{text.left + 1, text.top, text.right, text.bottom};
    DrawText(dc, s.list.items[static_cast<std::size_t>(s.list.selected)], &label,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (focused) DrawFocusRect(dc, &text);
}

}  // namespace w16
