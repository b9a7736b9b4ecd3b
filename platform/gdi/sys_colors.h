#pragma once
// The system colours (GetSysColor) with the Windows 3.1 defaults, which w16.ini's [colors]
// section may override as WIN.INI's did ("ButtonFace=192 192 192").

#include "platform/gdi/types.h"

namespace w16 {

constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_ENDCOLORS = COLOR_BTNHIGHLIGHT;

// The colour of the index (0 for an unknown index). The first call reads the overrides.
COLORREF GetSysColor(int index);
// Changes colours for this process (the caller then sends WM_SYSCOLORCHANGE).
void SetSysColors(int count, const int* indexes, const COLORREF* colors);
// Forgets the overrides and changes, and reads w16.ini again at the next GetSysColor.
void ResetSysColors();

}  // namespace w16
