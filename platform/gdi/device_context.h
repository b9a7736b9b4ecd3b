#pragma once
// What a device context holds, and the pixel operations every drawing call goes through:
// logical coordinates are moved by the origin and cut to the clip rectangle here.

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"

namespace w16 {

struct DeviceContext {
  Surface* surface = nullptr;
  POINT origin;
  RECT clip;  // surface pixels, inside the surface
  HGDIOBJ penHandle = nullptr;
  HGDIOBJ brushHandle = nullptr;
  HGDIOBJ fontHandle = nullptr;
  // Copies of the selected objects, so deleting a selected object cannot pull the ground
  // from under a DC still drawing with it.
  PenObject pen;
  BrushObject brush;
  FontObject font;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  POINT position;
};

// The DC of a handle, or nullptr for an unknown one.
DeviceContext* FindDC(HDC dc);

// A logical rectangle in surface pixels.
RECT ToSurface(const DeviceContext& dc, RECT logical);
// One pixel, logical coordinates, dropped outside the clip.
void PlotPixel(DeviceContext& dc, int x, int y, COLORREF color);
// A logical rectangle filled, cut to the clip.
void FillLogicalRect(DeviceContext& dc, RECT logical, COLORREF color);
// Every pixel of the logical rectangle (cut to the clip) replaced by op(pixel), pixels in
// the surface's 0x00RRGGBB form.
template <typename Op>
void ForEachPixel(DeviceContext& dc, RECT logical, Op op) {
  RECT device = ToSurface(dc, logical);
  Surface& s = *dc.surface;
  // The surface may have shrunk since the DC was made.
  const RECT whole{0, 0, s.width, s.height};
  RECT cut;
  if (!IntersectRect(&cut, &device, &dc.clip) || !IntersectRect(&cut, &cut, &whole)) return;
  for (int y = cut.top; y < cut.bottom; ++y) {
    std::uint32_t* row = s.pixels.data() + static_cast<std::size_t>(y) * s.width;
    for (int x = cut.left; x < cut.right; ++x) row[x] = op(row[x]);
  }
}

}  // namespace w16
