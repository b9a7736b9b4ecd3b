#pragma once
// The fonts w16 draws with, found through fontconfig and rendered by FreeType: the dialog
// font "MS Sans Serif" 8 pt (a metric-compatible sans when that face is absent) and the
// bold system font that a new DC holds. The screen is taken as 96 dots per inch.

#include <string_view>

#include "platform/gdi/gdi.h"
#include "platform/gdi/types.h"

namespace w16 {

// The font of dialogs and their controls ("MS Sans Serif", 8 pt). Never deleted.
HFONT GetDialogFont();
// The bold system font of captions and of DCs with no font selected
// (GetStockObject(SYSTEM_FONT)). Never deleted.
HFONT GetSystemFont();

// A font of `face` at `pointSize` points, as a dialog template's FONT statement names it;
// weight 400 normal, 700 bold. A face fontconfig does not have gives the same fallback as
// the dialog font. Free it with DeleteObject.
HFONT CreatePointFont(std::string_view face, int pointSize, int weight = 400);

struct TEXTMETRIC {
  int tmHeight = 0;  // ascent + descent
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
  int tmWeight = 0;
};
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* tm);
BOOL GetFontMetrics(HFONT font, TEXTMETRIC* tm);

// Dialog base units of a font: cx is the average character width by the platform's rule
// ((width of "A".."Z" "a".."z" / 26 + 1) / 2), cy the font's height. {0, 0} for a bad font.
SIZE GetFontDialogBaseUnits(HFONT font);
// The system font's base units as MAKELONG(cx, cy), as GetDialogBaseUnits returns them.
LONG GetDialogBaseUnits();

// Converts dialog units to pixels in place: x * cx / 4 and y * cy / 8, rounded as the
// platform's MulDiv rounds (half away from zero).
void MapDialogRect(SIZE baseUnits, RECT* rc);

// The file the dialog font comes from; empty when fontconfig found no font at all, and then
// every text measures as empty and draws nothing.
std::string_view DialogFontFile();

}  // namespace w16
