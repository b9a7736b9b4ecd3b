/*
 * Draws a static control according to the type bits of its style: a frame, a filled rectangle, an
 * icon or text. Frames and rectangles use a system colour directly, while icons and text first
 * have their background filled through the control painter. Text is the default, so an unlisted
 * type is drawn as text.
 */
#include "platform/user/control_painter.h"
#include "platform/user/static_state.h"

namespace w16 {

namespace {

// The black frame and rectangle fall to the default, the window frame colour.
int FrameColor(STYLE type) {
  switch (type) {
    case SS_GRAYRECT: case SS_GRAYFRAME: return COLOR_BTNSHADOW;
    case SS_WHITERECT: case SS_WHITEFRAME: return COLOR_WINDOW;
    default: return COLOR_WINDOWFRAME;
  }
}

UINT TextFormat(STYLE style) {
  UINT format = DT_WORDBREAK | DT_EXPANDTABS;
  switch (style & SS_TYPEMASK) {
    case SS_CENTER: format |= DT_CENTER; break;
    case SS_RIGHT: format |= DT_RIGHT; break;
    // Assigned rather than added, because these types must lose DT_WORDBREAK to stay on one line.
    case SS_SIMPLE: case SS_LEFTNOWORDWRAP: format = DT_SINGLELINE | DT_EXPANDTABS; break;
  }
  // Comes after the switch, so the single-line assignment can't drop it.
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  return format;
}

}  // namespace

void PaintStatic(HWND hwnd, const StaticState& s) {
  ControlPainter p(hwnd);
  if (!p) return;
  HDC dc = p.dc;
  const Window* w = p.window;
  RECT rc = p.client;
  const STYLE type = w->style & SS_TYPEMASK;
  switch (type) {
    case SS_BLACKFRAME: case SS_GRAYFRAME: case SS_WHITEFRAME:
      FrameRect(dc, &rc, GetSysColorBrush(FrameColor(type)));
      break;
    case SS_BLACKRECT: case SS_GRAYRECT: case SS_WHITERECT:
      FillRect(dc, &rc, GetSysColorBrush(FrameColor(type)));
      break;
    case SS_ICON:
      p.FillBackground(CTLCOLOR_STATIC);
      if (s.icon) DrawIcon(dc, 0, 0, s.icon);
      break;
    default: {
      p.FillBackground(CTLCOLOR_STATIC);
      SetBkMode(dc, TRANSPARENT);
      if (w->style & WS_DISABLED) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
      DrawText(dc, w->text, &rc, TextFormat(w->style));
    }
  }
}

}  // namespace w16
