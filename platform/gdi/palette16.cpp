/*
 * Snaps a colour to the closest of sixteen fixed ones and finds its inverse by mirroring the index
 * in the table. Both public functions go through the same nearest-entry search, so an off-palette
 * colour inverted twice comes back as its nearest palette entry, not as itself.
 */
#include "platform/gdi/palette16.h"

#include <array>

namespace w16 {
namespace {

// In the display driver's order: an index and its complement (15 - index) are the colour
// and its inverse.
constexpr std::array<COLORREF, 16> kPalette = {
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

// The squared distance is enough for comparing, and its maximum, 3 * 255 * 255 = 195075, fits an
// int.
int Distance(COLORREF a, COLORREF b) {
  const int dr = GetRValue(a) - GetRValue(b), dg = GetGValue(a) - GetGValue(b), db = GetBValue(a) - GetBValue(b);
  return dr * dr + dg * dg + db * db;
}

std::size_t NearestIndex(COLORREF color) {
  std::size_t best = 0;
  // The strict comparison lets the lower index win a tie: RGB(64, 0, 0) is equally far from
  // entries 0 and 1 and becomes black.
  for (std::size_t i = 1; i < kPalette.size(); ++i)
    if (Distance(color, kPalette[i]) < Distance(color, kPalette[best])) best = i;
  return best;
}

}  // namespace

COLORREF NearestPaletteColor(COLORREF color) { return kPalette[NearestIndex(color)]; }

COLORREF InvertedPaletteColor(COLORREF color) { return kPalette[kPalette.size() - 1 - NearestIndex(color)]; }

}  // namespace w16
