/*
 * Measures text through a temporary DC on a one-pixel surface kept between calls, and reads a
 * font's average width and height from its metrics.
 */
#include "platform/user/text_measure.h"

#include "platform/gdi/fonts.h"

namespace w16 {

SIZE MeasureText(HFONT font, std::string_view text) {
  static Surface scratch(1, 1);
  HDC dc = CreateSurfaceDC(scratch, {0, 0}, {0, 0, 1, 1});
  SelectObject(dc, font);
  SIZE size;
  GetTextExtentPoint(dc, text, &size);
  DeleteDC(dc);
  return size;
}

SIZE FontCell(HFONT font) {
  TEXTMETRIC tm;
  GetFontMetrics(font, &tm);
  // cx is the average character width and cy the line height.
  return {tm.tmAveCharWidth, tm.tmHeight};
}

}  // namespace w16
