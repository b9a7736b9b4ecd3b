/*
 * Paints the bevel as one connected line in two halves, top-left and then bottom-right, changing
 * only the pen between them.
 */
#include "installer/draw_bevel.h"

#include "platform/gdi/sys_colors.h"

using namespace w16;

namespace {
constexpr COLORREF kLightGray = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kDarkGray = RGB(128, 128, 128);
}  // namespace

void DrawBevel(HDC dc, RECT rc, int inset, BevelEdge edge, bool frame, BevelFill fill) {
  HPEN lightGray = CreatePen(PS_SOLID, 1, kLightGray);
  HPEN white = CreatePen(PS_SOLID, 1, kWhite);
  HPEN darkGray = CreatePen(PS_SOLID, 1, kDarkGray);
  HBRUSH brush = CreateSolidBrush(fill == BevelFill::Caption ? GetSysColor(COLOR_ACTIVECAPTION) : kLightGray);

  HGDIOBJ oldPen = SelectObject(dc, lightGray);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  InflateRect(&rc, -inset, -inset);
  if (frame) Rectangle(dc, rc.left, rc.top, rc.right, rc.bottom);

  SelectObject(dc, edge == BevelEdge::Raised ? white : edge == BevelEdge::Sunken ? darkGray : lightGray);
  // LineTo leaves out its end point, so the top-right corner pixel falls to the second pen.
  MoveTo(dc, rc.left, rc.bottom - 1);
  LineTo(dc, rc.left, rc.top);
  LineTo(dc, rc.right - 1, rc.top);
  SelectObject(dc, edge == BevelEdge::Sunken ? white : edge == BevelEdge::Raised ? darkGray : lightGray);
  LineTo(dc, rc.right - 1, rc.bottom - 1);
  // Runs one past the edge for the same reason: with left = 10 it ends at 9 and still paints 10.
  LineTo(dc, rc.left - 1, rc.bottom - 1);

  // A pen or brush must not be deleted while selected, so the old ones go back first.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(lightGray);
  DeleteObject(white);
  DeleteObject(darkGray);
  DeleteObject(brush);
}
