#pragma once
// A title of the help window's menu bar, window class "HelpMenuTitle": its text ("&File")
// on the menu colour with a line under the bar. Its mnemonic (Alt+F) or a click reports
// BN_CLICKED to the window, which opens the menu below it. BM_SETSTATE (TRUE while the
// menu is open) shows the title selected; the class needs 2 window extra bytes for it.

#include "platform/user/window.h"

namespace w16 {

constexpr int kHelpMenuTitleExtra = 2;
LRESULT HelpMenuTitleProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace w16
