/*
 * Draws one title of the menu bar and reports presses on it to the parent. Whether its menu is
 * open is kept in the window's extra word, which BM_SETSTATE writes and Paint reads; the title
 * opens no menu itself, so the parent must set and clear that state around the menu.
 */
#include "platform/help/help_menu_title.h"

#include <algorithm>

#include "platform/gdi/fonts.h"
#include "platform/user/control_painter.h"
#include "platform/user/message_queue.h"

namespace w16 {

namespace {

constexpr int kTextLeft = 6;
constexpr int kOpenWord = 0;

void Paint(HWND hwnd) {
  ControlPainter p(hwnd);
  if (!p) return;
  FillRect(p.dc, &p.client, GetSysColorBrush(COLOR_MENU));
  RECT line{p.client.left, p.client.bottom - 1, p.client.right, p.client.bottom};
  FillRect(p.dc, &line, GetSysColorBrush(COLOR_WINDOWFRAME));
  SelectObject(p.dc, GetSystemFont());
  SetBkMode(p.dc, TRANSPARENT);
  RECT text{kTextLeft, 0, p.client.right, p.client.bottom - 1};
  // While its menu is open the title is shown selected, as a menu bar shows it.
  const bool open = GetWindowWord(hwnd, kOpenWord) != 0;
  if (open) {
    // DT_CALCRECT only measures and shrinks the copy to the text. For text 30 pixels wide
    // `measure.right` is 6 + 30 = 36, and the box ends at 42, with the same gap on both sides.
    RECT measure = text;
    DrawText(p.dc, p.window->text, &measure, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    RECT box{0, 0, std::min(p.client.right, measure.right + kTextLeft), p.client.bottom - 1};
    FillRect(p.dc, &box, GetSysColorBrush(COLOR_HIGHLIGHT));
  }
  SetTextColor(p.dc, GetSysColor(open ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  DrawText(p.dc, p.window->text, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace

LRESULT HelpMenuTitleProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: Paint(hwnd); return 0;
    // Paint fills the whole client area, so erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    // A button to the dialog keyboard, so that its mnemonic opens the menu.
    case WM_GETDLGCODE: return DLGC_BUTTON;
    case WM_LBUTTONDOWN: NotifyParent(hwnd, BN_CLICKED); return 0;
    case BM_SETSTATE:
      SetWindowWord(hwnd, kOpenWord, wParam ? 1 : 0);
      InvalidateRect(hwnd, nullptr, FALSE);
      // Paints at once instead of waiting for the queue, so the title changes before the sender
      // goes on to run the menu.
      UpdateWindow(hwnd);
      return 0;
    case BM_GETSTATE: return GetWindowWord(hwnd, kOpenWord);
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace w16
