#pragma once
// A small surface with a DC on it for pixel tests, and ways to look at what was drawn.

#include <string>

#include "platform/gdi/gdi.h"

namespace gdi_test {

using namespace w16;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 127);

// The pixels as rows of characters: '.' for `background`, '#' for anything else.
std::string Picture(const Surface& surface, COLORREF background = kWhite);

struct Canvas {
  Surface surface;
  HDC dc;

  explicit Canvas(int width = 24, int height = 16, COLORREF fill = kWhite)
      : surface(width, height, fill), dc(CreateSurfaceDC(surface, {0, 0}, {0, 0, width, height})) {}
  ~Canvas() { DeleteDC(dc); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  COLORREF At(int x, int y) const { return surface.GetPixel(x, y); }
  std::string Picture(COLORREF background = kWhite) const;
  // The smallest rectangle holding every pixel of `color` (empty when there is none).
  RECT BoundsOf(COLORREF color) const;
  int Count(COLORREF color) const;
};

}  // namespace gdi_test
