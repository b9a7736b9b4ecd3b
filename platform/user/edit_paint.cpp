/*
 * Draws the edit control in layers: background, text from firstShown on, the selected part again
 * in highlight colours, and the one-pixel caret on top. Selection and caret appear only while the
 * control has the focus. Text, selection and caret are clipped to EditTextArea, the same area that
 * click positions are measured from.
 */
#include "platform/user/edit_state.h"
#include "platform/user/control_painter.h"
#include "platform/user/text_measure.h"

namespace w16 {

void PaintEdit(HWND hwnd, const EditState& s) {
  ControlPainter p(hwnd);
  if (!p) return;
  HDC dc = p.dc;
  const Window* w = p.window;
  const RECT rc = p.client;
  p.FillBackground(CTLCOLOR_EDIT);
  HFONT font = ControlFont(*w);
  const RECT area = EditTextArea(hwnd);
  const int cellHeight = FontCell(font).cy;
  const int top = (rc.bottom - cellHeight) / 2;
  // The bound keeps substr from throwing should firstShown lie beyond the text.
  const std::string_view shown = std::string_view(w->text).substr(std::min(s.firstShown, w->text.size()));
  const bool focused = GetFocus() == hwnd;
  if (w->style & WS_DISABLED) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  ExtTextOut(dc, area.left, top, ETO_CLIPPED, &area, shown);

  // Positions scrolled out on the left count as firstShown: with firstShown 5, a selection from 2
  // starts at the field's left edge.
  auto xOf = [&](std::size_t pos) {
    pos = std::max(pos, s.firstShown);
    return area.left + MeasureText(font, shown.substr(0, pos - s.firstShown)).cx;
  };
  if (focused && s.caret != s.anchor) {
    const std::size_t from = std::min(s.caret, s.anchor), to = std::max(s.caret, s.anchor);
    RECT sel{xOf(from), top, xOf(to), top + cellHeight};
    IntersectRect(&sel, &sel, &area);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    ExtTextOut(dc, xOf(from), top, ETO_CLIPPED | ETO_OPAQUE, &sel,
               std::string_view(w->text).substr(std::max(from, s.firstShown), to - std::max(from, s.firstShown)));
  }
  if (focused) {
    RECT caret{xOf(s.caret), top, xOf(s.caret) + 1, top + cellHeight};
    IntersectRect(&caret, &caret, &area);
    FillRect(dc, &caret, GetSysColorBrush(COLOR_WINDOWTEXT));
  }
}

}  // namespace w16
