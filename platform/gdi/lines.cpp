// Lines and outlines drawn with the DC's pen.

#include <cstdlib>
#include <utility>

#include "platform/gdi/device_context.h"
#include "platform/gdi/palette16.h"

namespace w16 {
namespace {

// The pen's pixels from `from` towards `to`, the end point left out as the platform does,
// so that joined lines touch without drawing the shared corner twice.
void DrawPenLine(DeviceContext& dc, POINT from, POINT to) {
  if (dc.pen.style == PS_NULL) return;
  const int dx = std::abs(to.x - from.x);
  const int dy = -std::abs(to.y - from.y);
  const int sx = from.x < to.x ? 1 : -1;
  const int sy = from.y < to.y ? 1 : -1;
  int error = dx + dy;
  POINT p = from;
  for (int step = 0; p.x != to.x || p.y != to.y; ++step) {
    if (dc.pen.style == PS_SOLID || step % 2 == 0) {
      PlotPixel(dc, p.x, p.y, dc.pen.color);
    } else if (dc.bkMode == OPAQUE) {
      // The gaps of a styled pen show the background colour in opaque mode.
      PlotPixel(dc, p.x, p.y, dc.bkColor);
    }
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      p.x += sx;
    }
    if (twice <= dx) {
      error += dx;
      p.y += sy;
    }
  }
}

}  // namespace

DWORD MoveTo(HDC handle, int x, int y) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return 0;
  const POINT previous = dc->position;
  dc->position = POINT{x, y};
  return MAKELONG(static_cast<WORD>(previous.x), static_cast<WORD>(previous.y));
}

BOOL LineTo(HDC handle, int x, int y) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return 0;
  DrawPenLine(*dc, dc->position, POINT{x, y});
  dc->position = POINT{x, y};
  return 1;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return 0;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (right == left || bottom == top) return 1;
  if (dc->pen.style == PS_NULL) {
    // Without an outline the platform fills one pixel less in each direction.
    if (!dc->brush.hollow) FillLogicalRect(*dc, RECT{left, top, right - 1, bottom - 1}, dc->brush.color);
    return 1;
  }
  if (!dc->brush.hollow) {
    FillLogicalRect(*dc, RECT{left + 1, top + 1, right - 1, bottom - 1}, dc->brush.color);
  }
  const POINT corners[] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
  for (int i = 0; i < 4; ++i) DrawPenLine(*dc, corners[i], corners[(i + 1) % 4]);
  return 1;
}

int FrameRect(HDC handle, const RECT* rc, HBRUSH brush) {
  DeviceContext* dc = FindDC(handle);
  const GdiObject* object = FindGdiObject(brush);
  const BrushObject* b = object ? std::get_if<BrushObject>(object) : nullptr;
  if (!dc || !rc || !b) return 0;
  if (b->hollow || IsRectEmpty(rc)) return 1;
  const RECT& r = *rc;
  FillLogicalRect(*dc, RECT{r.left, r.top, r.right, r.top + 1}, b->color);
  FillLogicalRect(*dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, b->color);
  FillLogicalRect(*dc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, b->color);
  FillLogicalRect(*dc, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, b->color);
  return 1;
}

void DrawFocusRect(HDC handle, const RECT* rc) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || !rc || IsRectEmpty(rc)) return;
  // A checkerboard fixed to the surface, inverted as the sixteen-colour screen inverts:
  // drawing it again restores the pixels.
  auto invertDotted = [dc](int x, int y) {
    const POINT p{x + dc->origin.x, y + dc->origin.y};
    if ((p.x + p.y) % 2 != 0 || !PtInRect(&dc->clip, p) || !dc->surface->Contains(p.x, p.y)) return;
    std::uint32_t& pixel = dc->surface->pixels[static_cast<std::size_t>(p.y) * dc->surface->width + p.x];
    pixel = ToPixel(InvertedPaletteColor(FromPixel(pixel)));
  };
  const RECT& r = *rc;
  for (int x = r.left; x < r.right; ++x) {
    invertDotted(x, r.top);
    if (r.bottom - 1 > r.top) invertDotted(x, r.bottom - 1);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    invertDotted(r.left, y);
    if (r.right - 1 > r.left) invertDotted(r.right - 1, y);
  }
}

}  // namespace w16
