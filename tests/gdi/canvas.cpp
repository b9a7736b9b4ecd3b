/*
 * Reads a surface back pixel by pixel, as text, as a bounding box or as a count, so that tests can
 * compare a drawing with plain values.
 */
#include "gdi/canvas.h"

#include <algorithm>

namespace gdi_test {

std::string Picture(const Surface& surface, COLORREF background) {
  std::string out;
  for (int y = 0; y < surface.height; ++y) {
    for (int x = 0; x < surface.width; ++x) out += surface.GetPixel(x, y) == background ? '.' : '#';
    out += '\n';
  }
  return out;
}

std::string Canvas::Picture(COLORREF background) const { return gdi_test::Picture(surface, background); }

RECT Canvas::BoundsOf(COLORREF color) const {
  // Starts inside out, so the first match sets all four edges: one pixel at (3, 2) gives {3, 2, 4,
  // 3}. Without a match, right stays 0.
  RECT r{surface.width, surface.height, 0, 0};
  for (int y = 0; y < surface.height; ++y) {
    for (int x = 0; x < surface.width; ++x) {
      if (At(x, y) != color) continue;
      r.left = std::min(r.left, x);
      r.top = std::min(r.top, y);
      r.right = std::max(r.right, x + 1);
      r.bottom = std::max(r.bottom, y + 1);
    }
  }
  return r.right > r.left ? r : RECT{};
}

int Canvas::Count(COLORREF color) const {
  int n = 0;
  for (std::uint32_t p : surface.pixels) n += FromPixel(p) == color;
  return n;
}

}  // namespace gdi_test
