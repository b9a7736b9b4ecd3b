/*
 * Keeps the table of device contexts and does the coordinate work for drawing on a surface.
 * Callers pass logical coordinates, to which the DC's origin is added, while the clip is stored in
 * surface pixels. A DC only points at its surface, which must therefore outlive it.
 */
#include "platform/gdi/device_context.h"

#include "platform/gdi/fonts.h"
#include "platform/gdi/handle_table.h"

namespace w16 {
namespace {

HandleTable<DeviceContext>& Contexts() {
  static HandleTable<DeviceContext> table(0x2000000);
  return table;
}

}  // namespace

DeviceContext* FindDC(HDC dc) { return Contexts().Find(dc); }

HDC CreateSurfaceDC(Surface& surface, POINT origin, RECT clip) {
  DeviceContext dc;
  dc.surface = &surface;
  dc.origin = origin;
  const RECT whole{0, 0, surface.width, surface.height};
  // The requested clip is cut to the surface at once, so a larger one cannot reach outside the
  // pixels.
  IntersectRect(&dc.clip, &clip, &whole);
  dc.penHandle = GetStockObject(BLACK_PEN);
  dc.brushHandle = GetStockObject(WHITE_BRUSH);
  dc.fontHandle = GetStockObject(SYSTEM_FONT);
  dc.pen = std::get<PenObject>(*FindGdiObject(dc.penHandle));
  dc.brush = std::get<BrushObject>(*FindGdiObject(dc.brushHandle));
  dc.font = std::get<FontObject>(*FindGdiObject(dc.fontHandle));
  return Contexts().Add<HDC>(std::move(dc));
}

BOOL DeleteDC(HDC dc) { return Contexts().Remove(dc) ? 1 : 0; }

BOOL IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return 0;
  const RECT device = ToSurface(*dc, RECT{left, top, right, bottom});
  RECT cut;
  // The clip can only shrink here; when nothing overlaps it becomes empty and later drawing leaves
  // no mark.
  IntersectRect(&cut, &device, &dc->clip);
  dc->clip = cut;
  return 1;
}

BOOL GetClipBox(HDC handle, RECT* rc) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || !rc) return 0;
  *rc = dc->clip;
  // Back to logical coordinates: with the origin at x 10, a clip starting at surface x 15 is
  // reported as 5.
  OffsetRect(rc, -dc->origin.x, -dc->origin.y);
  return 1;
}

RECT ToSurface(const DeviceContext& dc, RECT logical) {
  OffsetRect(&logical, dc.origin.x, dc.origin.y);
  return logical;
}

void PlotPixel(DeviceContext& dc, int x, int y, COLORREF color) {
  const POINT p{x + dc.origin.x, y + dc.origin.y};
  if (PtInRect(&dc.clip, p)) dc.surface->SetPixel(p.x, p.y, color);
}

void FillLogicalRect(DeviceContext& dc, RECT logical, COLORREF color) {
  const std::uint32_t pixel = ToPixel(color);
  ForEachPixel(dc, logical, [pixel](std::uint32_t) { return pixel; });
}

}  // namespace w16
