#include <algorithm>
#include <string>

#include "common/text_composer.h"
#include "installer/draw_bevel.h"
#include "installer/progress_bar.h"
#include "platform/gdi/sys_colors.h"

using namespace w16;

namespace {

constexpr COLORREF kLightGray = RGB(192, 192, 192);
// The bar must stand out from the window even where the caption colour is the window's.
constexpr COLORREF kFallbackBar = RGB(0, 0, 127);

COLORREF BarColor() {
  const COLORREF caption = GetSysColor(COLOR_ACTIVECAPTION);
  return caption == GetSysColor(COLOR_WINDOW) ? kFallbackBar : caption;
}

}  // namespace

std::int32_t ProgressFillWidth(std::int32_t width, std::int16_t percent) {
  // Proportional to the width: rounding one percent to whole pixels first would fill a
  // 252-pixel bar at 84 % and leave a 249-pixel one short of full at 100 %.
  return std::clamp<std::int32_t>(percent * width / 100, 0, width);
}

namespace {

}  // namespace

void PaintProgressClient(HDC dc, const RECT& client, std::int16_t percent) {
  RECT filled = client;
  filled.right = client.left + ProgressFillWidth(client.right - client.left, percent);
  const COLORREF bar = BarColor();
  const COLORREF window = GetSysColor(COLOR_WINDOW);

  MoveTo(dc, client.left, client.bottom);
  LineTo(dc, client.left, client.top);
  LineTo(dc, client.right - 1, client.top);
  HPEN grayPen = CreatePen(PS_SOLID, 1, kLightGray);
  HGDIOBJ oldPen = SelectObject(dc, grayPen);
  LineTo(dc, client.right - 1, client.bottom - 1);
  LineTo(dc, client.left, client.bottom - 1);

  HPEN barPen = CreatePen(PS_SOLID, 1, bar);
  HBRUSH barBrush = CreateSolidBrush(bar);
  SelectObject(dc, barPen);
  HGDIOBJ oldBrush = SelectObject(dc, barBrush);
  Rectangle(dc, filled.left, filled.top, filled.right, filled.bottom);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(barPen);
  DeleteObject(barBrush);
  DeleteObject(grayPen);

  TextComposer(percent, '%');
  const std::string text(ComposedText());
  const DWORD extent = GetTextExtent(dc, text);
  const int x = client.left + (client.right - client.left) / 2 - LOWORD(extent) / 2;
  const int y = client.top + (client.bottom - client.top) / 2 - HIWORD(extent) / 2;

  const RECT empty{filled.right + 2, client.top + 2, client.right - 2, client.bottom - 2};
  SetBkColor(dc, window);
  SetTextColor(dc, bar);
  ExtTextOut(dc, x, y, ETO_CLIPPED | ETO_OPAQUE, &empty, text);
  SetBkColor(dc, bar);
  SetTextColor(dc, window);
  ExtTextOut(dc, x, y, ETO_CLIPPED | ETO_OPAQUE, &filled, text);
}

void PaintProgressEdge(HDC windowDc, const RECT& client) {
  // With the one-pixel border the client grown by 2 is the whole window.
  const RECT whole{0, 0, client.right - client.left + 2, client.bottom - client.top + 2};
  DrawBevel(windowDc, whole, 0, BevelEdge::Sunken, false, BevelFill::LightGray);
}
