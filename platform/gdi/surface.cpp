#include "platform/gdi/surface.h"

#include <algorithm>

namespace w16 {

Surface::Surface(int w, int h, COLORREF fill) { Resize(w, h, fill); }

void Surface::Resize(int w, int h, COLORREF fill) {
  // A window can ask for any size; its picture is kept to what memory can hold, and
  // drawing outside it is clipped like drawing outside any surface.
  w = std::clamp(w, 0, kMaxSurfaceSide);
  h = std::clamp(h, 0, kMaxSurfaceSide);
  std::vector<std::uint32_t> next(static_cast<std::size_t>(w) * h, ToPixel(fill));
  const int keepW = std::min(w, width);
  const int keepH = std::min(h, height);
  for (int y = 0; y < keepH; ++y) {
    std::copy_n(pixels.begin() + static_cast<std::size_t>(y) * width, keepW,
                next.begin() + static_cast<std::size_t>(y) * w);
  }
  width = w;
  height = h;
  pixels = std::move(next);
}

COLORREF Surface::GetPixel(int x, int y) const {
  if (!Contains(x, y)) return CLR_INVALID;
  return FromPixel(pixels[static_cast<std::size_t>(y) * width + x]);
}

void Surface::SetPixel(int x, int y, COLORREF color) {
  if (Contains(x, y)) pixels[static_cast<std::size_t>(y) * width + x] = ToPixel(color);
}

}  // namespace w16
