// The platform's own icons, drawn once at 32x32: a round badge with a large bold sign for
// the message box icons, and a small window for the application icon.

#include <cmath>
#include <string_view>

#include "platform/gdi/fonts.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/icon_image.h"

namespace w16 {
namespace {

constexpr int kSize = 32;
constexpr std::uint32_t kOpaque = 0xFF000000;
// The dark grey of the sixteen-colour palette.
constexpr COLORREF kShadow = RGB(128, 128, 128);

struct Canvas {
  IconImage image{kSize, kSize, std::vector<std::uint32_t>(kSize * kSize, 0)};

  void Set(int x, int y, COLORREF color) {
    if (x >= 0 && y >= 0 && x < kSize && y < kSize) image.argb[y * kSize + x] = kOpaque | ToPixel(color);
  }
  void Fill(RECT r, COLORREF color) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) Set(x, y, color);
  }
  // A disc with a black rim and a dark shadow to the lower right.
  void Badge(COLORREF face) {
    const double c = (kSize - 2) / 2.0 - 0.5;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const double d = std::hypot(x - c, y - c);
        const double shadow = std::hypot(x - c - 2, y - c - 2);
        if (d <= 14.0) {
          Set(x, y, d > 12.8 ? RGB(0, 0, 0) : face);
        } else if (shadow <= 14.0) {
          Set(x, y, kShadow);
        }
      }
    }
  }
  // The sign in the bold system font, doubled in size, centred on the disc.
  void Sign(std::string_view text, COLORREF color) {
    HFONT font = GetSystemFont();
    TEXTMETRIC tm;
    GetFontMetrics(font, &tm);
    Surface scratch(kSize, tm.tmHeight, RGB(255, 255, 255));
    HDC dc = CreateSurfaceDC(scratch, {0, 0}, {0, 0, scratch.width, scratch.height});
    SelectObject(dc, font);
    SetTextColor(dc, RGB(0, 0, 0));
    const SIZE extent{LOWORD(GetTextExtent(dc, text)), tm.tmHeight};
    TextOut(dc, 0, 0, text);
    DeleteDC(dc);
    const int left = (kSize - 2 - 2 * extent.cx) / 2;
    const int top = (kSize - 2 - 2 * (tm.tmAscent - tm.tmInternalLeading)) / 2 -
                    2 * tm.tmInternalLeading;
    for (int y = 0; y < scratch.height; ++y) {
      for (int x = 0; x < extent.cx; ++x) {
        if (scratch.GetPixel(x, y) != RGB(0, 0, 0)) continue;
        Fill(RECT{left + 2 * x, top + 2 * y, left + 2 * x + 2, top + 2 * y + 2}, color);
      }
    }
  }
};

IconImage ApplicationIcon() {
  Canvas c;
  c.Fill(RECT{2, 4, 30, 28}, RGB(0, 0, 0));
  c.Fill(RECT{3, 5, 29, 27}, RGB(255, 255, 255));
  c.Fill(RECT{3, 5, 29, 10}, RGB(0, 0, 128));
  c.Fill(RECT{3, 10, 29, 11}, RGB(0, 0, 0));
  return c.image;
}

IconImage BadgeIcon(COLORREF face, std::string_view sign, COLORREF ink) {
  Canvas c;
  c.Badge(face);
  c.Sign(sign, ink);
  return c.image;
}

}  // namespace

std::optional<IconImage> DrawSystemIcon(int idi) {
  switch (idi) {
    case IDI_APPLICATION:
      return ApplicationIcon();
    case IDI_HAND:
      return BadgeIcon(RGB(255, 0, 0), "X", RGB(255, 255, 255));
    case IDI_QUESTION:
      return BadgeIcon(RGB(255, 255, 255), "?", RGB(0, 128, 0));
    case IDI_EXCLAMATION:
      return BadgeIcon(RGB(255, 255, 0), "!", RGB(0, 0, 0));
    case IDI_ASTERISK:
      return BadgeIcon(RGB(255, 255, 255), "i", RGB(0, 0, 255));
    default:
      return std::nullopt;
  }
}

}  // namespace w16
