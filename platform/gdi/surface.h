#pragma once
// A 32-bit RGB picture that device contexts draw on: one per top-level window (its whole
// window, frame and caption included), and the virtual screen of the headless display.

#include <cstdint>
#include <vector>

#include "platform/gdi/types.h"

namespace w16 {

// The largest width and height a surface takes; larger sizes are cut to it.
constexpr int kMaxSurfaceSide = 4096;

// Pixels are 0x00RRGGBB (the host's XRGB8888 order, not COLORREF's), row after row with no
// padding. A plain record: the display layer reads `pixels` directly.
struct Surface {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  Surface() = default;
  Surface(int width, int height, COLORREF fill = RGB(255, 255, 255));

  // Changes the size; the kept part stays where it was, new pixels get `fill`.
  void Resize(int width, int height, COLORREF fill = RGB(255, 255, 255));

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // CLR_INVALID (0xFFFFFFFF) outside the surface.
  COLORREF GetPixel(int x, int y) const;
  // Ignored outside the surface.
  void SetPixel(int x, int y, COLORREF color);
};

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

constexpr std::uint32_t ToPixel(COLORREF c) {
  return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
         (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}
constexpr COLORREF FromPixel(std::uint32_t p) {
  return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}

}  // namespace w16
