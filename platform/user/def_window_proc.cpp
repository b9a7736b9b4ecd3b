/*
 * Supplies the default answers to a window's messages: text and font storage, background, frame,
 * colours, activation, closing and system commands. Several cases lead on to further messages:
 * Alt+F4 posts SC_CLOSE to the top-level window, SystemCommand turns that into WM_CLOSE, and the
 * default for WM_CLOSE destroys the window. A window procedure can step in at each stage by
 * handling the message itself. Messages without a case answer 0, and so does a handle with no
 * window data.
 */
#include "platform/display/virtual_keys.h"
#include "platform/user/frame_painter.h"
#include "platform/user/keyboard_move.h"
#include "platform/user/menu.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint_scheduler.h"
#include "platform/user/painting.h"
#include "platform/user/top_level_display.h"
#include "platform/user/window_create.h"
#include "platform/user/window_data.h"

namespace w16 {

namespace {

HBRUSH ClassBackground(const Window& w) {
  // The field holds either a brush handle or a small number: 6, for example, gives the brush of
  // system colour 5. Zero stays null, and WM_ERASEBKGND then reports that nothing was erased.
  const auto value = reinterpret_cast<std::uintptr_t>(w.cls.hbrBackground);
  // A small number is a system colour index + 1, as the platform lets classes say.
  if (value > 0 && value <= COLOR_ENDCOLORS + 1) return GetSysColorBrush(static_cast<int>(value) - 1);
  return w.cls.hbrBackground;
}

LRESULT CopyText(const std::string& from, WPARAM size, LPARAM out) {
  auto* text = reinterpret_cast<std::string*>(out);
  // The size counts a place for a terminator, so size 5 copies at most 4 characters: "Window"
  // becomes "Wind" and the answer is 4. Size 0 must stop here, since size - 1 would wrap round to
  // a huge count.
  if (!text || size == 0) return 0;
  *text = from.substr(0, static_cast<std::size_t>(size) - 1);
  return static_cast<LRESULT>(text->size());
}

LRESULT SystemCommand(HWND hwnd, WPARAM command, LPARAM lParam) {
  // The low four bits are not part of the command, so 0xF063 is handled as 0xF060, SC_CLOSE.
  switch (command & 0xFFF0) {
    case SC_CLOSE: return SendMessage(hwnd, WM_CLOSE, 0, 0);
    case SC_KEYMENU: TrackSystemMenu(hwnd, static_cast<char>(lParam)); return 0;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); return 0;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
    case SC_MOVE: MoveWithKeyboard(hwnd); return 0;
    case SC_SIZE: SizeWithKeyboard(hwnd); return 0;
    default: return 0;
  }
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowData(hwnd);
  if (!w) return 0;
  switch (message) {
    case WM_NCCREATE:
      if (auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam)) w->text = cs->lpszName;
      return TRUE;
    case WM_SETTEXT: {
      const auto* text = reinterpret_cast<const std::string*>(lParam);
      w->text = text ? *text : std::string();
      // Only a window without a parent passes its new text on to the display and marks its frame
      // for repainting.
      if (!w->parent) {
        UpdateDisplayPlacement(*w);
        w->ncPaint = true;
      }
      return TRUE;
    }
    case WM_GETTEXT: return CopyText(w->text, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_SETFONT:
      w->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(static_cast<DWORD>(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
    case WM_NCPAINT: PaintFrame(hwnd); return 0;
    case WM_NCACTIVATE:
      w->ncPaint = true;
      return TRUE;
    case WM_ERASEBKGND: {
      HBRUSH brush = ClassBackground(*w);
      if (!brush) return 0;
      RECT rc;
      GetClientRect(hwnd, &rc);
      FillRect(reinterpret_cast<HDC>(wParam), &rc, brush);
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // The empty pair marks the window as painted; without it the same update region would keep
      // asking for WM_PAINT.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_CTLCOLOR: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    case WM_ACTIVATE:
      // A focus already on a child is left alone, so activation does not take it away from a
      // control.
      if (LOWORD(static_cast<DWORD>(wParam)) != WA_INACTIVE && !IsChild(hwnd, GetFocus())) SetFocus(hwnd);
      return 0;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: return SystemCommand(hwnd, wParam, lParam);
    case WM_SYSKEYDOWN:
      if (wParam == static_cast<WPARAM>(VK_F4))
        PostMessage(TopLevelOf(w)->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_SYSCHAR:
      // Alt+Space opens the system menu of the window's top-level window.
      if (wParam == ' ') SendMessage(TopLevelOf(w)->handle, WM_SYSCOMMAND, SC_KEYMENU, ' ');
      return 0;
    case WM_GETDLGCODE: return 0;
    default: return 0;
  }
}

}  // namespace w16
