// Painting of the push button in the platform's look: a black outline with cut corners
// (two pixels wide on the default button), a raised face that sinks when pressed, the
// label centred with its mnemonic underlined, and a dotted focus box round the label.

#include "platform/user/bevel.h"
#include "platform/user/button_state.h"
#include "platform/user/control_painter.h"

namespace w16 {

namespace {

void Line(HDC dc, RECT rc, int color) { FillRect(dc, &rc, GetSysColorBrush(color)); }

void Outline(HDC dc, RECT rc, int thickness) {
  for (int i = 0; i < thickness; ++i) {
    Line(dc, RECT{rc.left + 1, rc.top, rc.right - 1, rc.top + 1}, COLOR_WINDOWFRAME);
    Line(dc, RECT{rc.left + 1, rc.bottom - 1, rc.right - 1, rc.bottom}, COLOR_WINDOWFRAME);
    Line(dc, RECT{rc.left, rc.top + 1, rc.left + 1, rc.bottom - 1}, COLOR_WINDOWFRAME);
    Line(dc, RECT{rc.right - 1, rc.top + 1, rc.right, rc.bottom - 1}, COLOR_WINDOWFRAME);
    InflateRect(&rc, -1, -1);
  }
}

}  // namespace

void PaintButton(HWND hwnd, const ButtonState& s) {
  ControlPainter p(hwnd);
  if (!p) return;
  HDC dc = p.dc;
  const Window* w = p.window;
  const RECT rc = p.client;
  // The corners outside the outline show the parent's background.
  p.FillBackground(CTLCOLOR_BTN);

  const bool isDefault = (w->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  const int outline = isDefault ? 2 : 1;
  Outline(dc, rc, outline);
  RECT face = rc;
  InflateRect(&face, -outline, -outline);
  FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
  if (s.pressed) {
    Line(dc, RECT{face.left, face.top, face.right, face.top + 1}, COLOR_BTNSHADOW);
    Line(dc, RECT{face.left, face.top, face.left + 1, face.bottom}, COLOR_BTNSHADOW);
  } else {
    PaintBevel(dc, face, false, 2);
  }

  SetBkMode(dc, TRANSPARENT);
  const bool enabled = !(w->style & WS_DISABLED);
  SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  RECT label = face;
  if (s.pressed) OffsetRect(&label, 1, 1);
  DrawText(dc, w->text, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

  if (GetFocus() == hwnd) {
    RECT measure = label;
    DrawText(dc, w->text, &measure, DT_CALCRECT | DT_SINGLELINE);
    const int width = measure.right - measure.left, height = measure.bottom - measure.top;
    RECT focus{(label.left + label.right - width) / 2 - 2, (label.top + label.bottom - height) / 2,
               (label.left + label.right + width) / 2 + 2, (label.top + label.bottom + height) / 2};
    DrawFocusRect(dc, &focus);
  }
}

}  // namespace w16
