// Measuring and drawing a line of text.

#include "platform/gdi/text_painter.h"

namespace w16 {

BOOL GetTextExtentPoint(HDC handle, std::string_view text, SIZE* size) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || !size) return 0;
  *size = MeasureText(*dc, text);
  return 1;
}

DWORD GetTextExtent(HDC handle, std::string_view text) {
  SIZE size;
  if (!GetTextExtentPoint(handle, text, &size)) return 0;
  // Width goes in the low word and height in the high word: 40 by 16 gives 0x00100028. Each is cut
  // to 16 bits, so GetTextExtentPoint is the one to use for very long text.
  return MAKELONG(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy));
}

BOOL ExtTextOut(HDC handle, int x, int y, UINT options, const RECT* rc, std::string_view text) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return 0;
  if ((options & (ETO_OPAQUE | ETO_CLIPPED)) && !rc) return 0;
  const RECT* limit = (options & ETO_CLIPPED) ? rc : nullptr;
  // ETO_OPAQUE fills the whole of rc whatever the background mode; the OPAQUE mode below fills
  // just the text's cell.
  if (options & ETO_OPAQUE) FillLogicalRect(*dc, *rc, dc->bkColor);
  if (dc->bkMode == OPAQUE) {
    const SIZE cell = MeasureText(*dc, text);
    RECT box{x, y, x + cell.cx, y + cell.cy};
    if (limit) IntersectRect(&box, &box, limit);
    FillLogicalRect(*dc, box, dc->bkColor);
  }
  // The glyphs come last, or the fills would cover them.
  PaintGlyphs(*dc, x, y, text, limit);
  return 1;
}

BOOL TextOut(HDC handle, int x, int y, std::string_view text) {
  return ExtTextOut(handle, x, y, 0, nullptr, text);
}

}  // namespace w16
