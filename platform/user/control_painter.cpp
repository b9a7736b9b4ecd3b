/*
 * Gathers the DC, window data and client rectangle for one paint; the font is selected only when
 * both DC and window exist.
 */
#include "platform/user/control_painter.h"

namespace w16 {

ControlPainter::ControlPainter(HWND h) : hwnd(h) {
  dc = BeginPaint(hwnd, &ps_);
  window = FindWindowData(hwnd);
  GetClientRect(hwnd, &client);
  if (dc && window) SelectObject(dc, ControlFont(*window));
}

ControlPainter::~ControlPainter() {
  if (dc) EndPaint(hwnd, &ps_);
}

void ControlPainter::FillBackground(WORD type) { FillRect(dc, &client, ControlColors(hwnd, dc, type)); }

}  // namespace w16
