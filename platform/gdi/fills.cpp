// Area fills and single pixels.

#include <utility>

#include "platform/gdi/device_context.h"

namespace w16 {
namespace {

// Gives nullptr both for an unknown handle and for an object of another kind, such as a pen.
const BrushObject* FindBrush(HBRUSH brush) {
  const GdiObject* object = FindGdiObject(brush);
  return object ? std::get_if<BrushObject>(object) : nullptr;
}

// Keeps the unused top byte of a pixel at zero after an inversion: red 0xFF0000 becomes 0x00FFFF,
// not 0xFF00FFFF.
constexpr std::uint32_t kRgbMask = 0xFFFFFF;

}  // namespace

int FillRect(HDC handle, const RECT* rc, HBRUSH brush) {
  DeviceContext* dc = FindDC(handle);
  const BrushObject* b = FindBrush(brush);
  if (!dc || !rc || !b) return 0;
  // A hollow brush paints nothing, yet the call still reports success.
  if (!b->hollow) FillLogicalRect(*dc, *rc, b->color);
  return 1;
}

BOOL InvertRect(HDC handle, const RECT* rc) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || !rc) return 0;
  ForEachPixel(*dc, *rc, [](std::uint32_t p) { return ~p & kRgbMask; });
  return 1;
}

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return 0;
  RECT area{x, y, x + width, y + height};
  // Negative sizes extend left or up from the start: x 10 with width -4 covers pixels 6 to 9.
  if (area.right < area.left) std::swap(area.left, area.right);
  if (area.bottom < area.top) std::swap(area.top, area.bottom);
  // Zero for a hollow brush makes PATINVERT leave each pixel's colour as it is, since XOR with
  // zero changes nothing.
  const std::uint32_t brush = dc->brush.hollow ? 0 : ToPixel(dc->brush.color);
  switch (rop) {
    case PATCOPY:
      if (!dc->brush.hollow) ForEachPixel(*dc, area, [brush](std::uint32_t) { return brush; });
      return 1;
    case PATINVERT:
      // XOR with the same brush twice restores the picture, which suits outlines drawn and then
      // removed.
      ForEachPixel(*dc, area, [brush](std::uint32_t p) { return (p ^ brush) & kRgbMask; });
      return 1;
    case DSTINVERT:
      ForEachPixel(*dc, area, [](std::uint32_t p) { return ~p & kRgbMask; });
      return 1;
    case BLACKNESS:
      ForEachPixel(*dc, area, [](std::uint32_t) { return 0u; });
      return 1;
    case WHITENESS:
      ForEachPixel(*dc, area, [](std::uint32_t) { return kRgbMask; });
      return 1;
    default:
      return 0;
  }
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return CLR_INVALID;
  const POINT p{x + dc->origin.x, y + dc->origin.y};
  // The clip was cut to the surface's size when the DC was made; the second test covers a surface
  // that has shrunk since.
  if (!PtInRect(&dc->clip, p) || !dc->surface->Contains(p.x, p.y)) return CLR_INVALID;
  dc->surface->SetPixel(p.x, p.y, color);
  return color & kRgbMask;
}

COLORREF GetPixel(HDC handle, int x, int y) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return CLR_INVALID;
  const POINT p{x + dc->origin.x, y + dc->origin.y};
  if (!PtInRect(&dc->clip, p)) return CLR_INVALID;
  return dc->surface->GetPixel(p.x, p.y);
}

}  // namespace w16
