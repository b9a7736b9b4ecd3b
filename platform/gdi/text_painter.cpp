/*
 * Measures text and writes its glyphs straight into the surface's pixels. Both functions do
 * nothing and return zero sizes when the DC has no font face.
 */
#include "platform/gdi/text_painter.h"

namespace w16 {

SIZE MeasureText(DeviceContext& dc, std::string_view text) {
  if (!dc.font.face) return {};
  return SIZE{dc.font.face->TextWidth(text), dc.font.face->Metrics().tmHeight};
}

int PaintGlyphs(DeviceContext& dc, int x, int y, std::string_view text, const RECT* limit) {
  FontFace* face = dc.font.face.get();
  if (!face) return 0;
  RECT area = dc.clip;
  if (limit) {
    const RECT device = ToSurface(dc, *limit);
    IntersectRect(&area, &area, &device);
  }
  // Cutting the area to the surface as well as the clip keeps the direct pixel writes below within
  // the buffer.
  const RECT whole{0, 0, dc.surface->width, dc.surface->height};
  IntersectRect(&area, &area, &whole);
  const std::uint32_t ink = ToPixel(dc.textColor);
  // y is the top of the cell, so the ascent leads down to the baseline: y 5, origin 20 and ascent
  // 13 give 38, and a glyph with top 9 starts at row 29.
  const int baseline = y + dc.origin.y + face->Metrics().tmAscent;
  int pen = x + dc.origin.x;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto ch = static_cast<std::uint8_t>(text[i]);
    const Glyph& g = face->GlyphOf(ch);
    for (int row = 0; row < g.height; ++row) {
      const int sy = baseline - g.top + row;
      if (sy < area.top || sy >= area.bottom) continue;
      for (int col = 0; col < g.width; ++col) {
        const int sx = pen + g.left + col;
        if (sx < area.left || sx >= area.right) continue;
        if (g.ink[static_cast<std::size_t>(row) * g.width + col]) {
          dc.surface->pixels[static_cast<std::size_t>(sy) * dc.surface->width + sx] = ink;
        }
      }
    }
    // The advance depends on the following character, with -1 after the last. It is added for
    // clipped glyphs too, so the returned width doesn't depend on clipping.
    pen += face->PairAdvance(ch, i + 1 < text.size() ? static_cast<std::uint8_t>(text[i + 1]) : -1);
  }
  return pen - (x + dc.origin.x);
}

}  // namespace w16
