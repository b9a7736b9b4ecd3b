// The dialog keyboard: Tab and Shift+Tab, Enter for the default button, Esc for Cancel,
// arrows within a group, and mnemonics (Alt+letter, or the letter alone where the control
// with the focus takes no characters).

#include <cctype>

#include "platform/display/virtual_keys.h"
#include "platform/user/controls.h"
#include "platform/user/dialog_state.h"
#include "platform/user/host_input.h"
#include "platform/user/message_box.h"
#include "platform/user/window_data.h"

namespace w16 {

namespace {

// Looks at the control's own style bits and not at its parents, so controls qualify while the
// dialog itself is still hidden, as when CreateDialogIndirect picks the first focus.
bool CanTakeFocus(HWND h) {
  Window* w = FindWindowData(h);
  return w && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED);
}

// The pointer leads to the window's live list of children; code that sends messages while walking
// it needs a copy, as in DoMnemonic.
const std::vector<HWND>* ItemsOf(HWND dialog) {
  Window* w = FindWindowData(dialog);
  return w ? &w->children : nullptr;
}

int IndexOf(const std::vector<HWND>& items, HWND h) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == h) return static_cast<int>(i);
  return -1;
}

STYLE StyleOf(HWND h) { return static_cast<STYLE>(GetWindowLong(h, GWL_STYLE)); }

// Presses the button with `id`, or sends the command alone when there is no such control;
// nothing when the control is there but disabled.
void PressId(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  if (control && !IsWindowEnabled(control)) return;
  if (control && (SendMessage(control, WM_GETDLGCODE, 0, 0) & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
    ClickButton(control);
    return;
  }
  SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(control.value, BN_CLICKED));
}

// A focused push button wins over the dialog's default button. With neither, IDOK is used, and
// PressId sends that command even when no such control exists.
void PressDefault(HWND dialog, HWND focus, LRESULT code) {
  if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
    ClickButton(focus);
    return;
  }
  LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
  PressId(dialog, HIWORD(static_cast<DWORD>(def)) == DC_HASDEFID ? LOWORD(static_cast<DWORD>(def)) : IDOK);
}

// A doubled ampersand is literal and is skipped as a pair, so "A && &B" gives 'B'. An ampersand at
// the very end marks nothing, and a text without a mnemonic gives 0.
char Mnemonic(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

// The control whose mnemonic is `c`: a button is pressed, a label gives the focus to the
// control after it.
bool DoMnemonic(HWND dialog, char c) {
  const auto* items = ItemsOf(dialog);
  // A space is refused because a text such as "a & b" would otherwise match it. Alt+Space is then
  // dispatched as usual and can reach the system menu.
  if (!items || c == ' ') return false;
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Walks a copy, since the messages sent and the click may create or destroy children.
  for (HWND item : std::vector<HWND>(*items)) {
    if (!CanTakeFocus(item)) continue;
    const LRESULT code = SendMessage(item, WM_GETDLGCODE, 0, 0);
    // A label with SS_NOPREFIX shows its ampersands as plain characters, so they mark no mnemonic.
    if ((code & DLGC_STATIC) && (StyleOf(item) & SS_NOPREFIX)) continue;
    if (Mnemonic(GetWindowText(item, 256)) != upper) continue;
    if (code & DLGC_STATIC) {
      FocusDialogControl(GetNextDlgTabItem(dialog, item, FALSE));
    } else if (code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
      SetFocus(item);
      ClickButton(item);
    } else {
      FocusDialogControl(item);
    }
    return true;
  }
  return false;
}

bool KeyDown(HWND dialog, HWND focus, const MSG& msg, LRESULT code) {
  // A control that wants all keys gets even Enter and Esc; the Tab and arrow cases below check
  // their own narrower flags.
  if (code & DLGC_WANTALLKEYS) return false;
  switch (static_cast<int>(msg.wParam)) {
    case VK_TAB:
      if (code & DLGC_WANTTAB) return false;
      FocusDialogControl(GetNextDlgTabItem(dialog, focus, (KeyMessageModifiers(msg.lParam) & kModShift) != 0));
      return true;
    case VK_RETURN: PressDefault(dialog, focus, code); return true;
    case VK_ESCAPE: PressId(dialog, IDCANCEL); return true;
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN: {
      if (code & DLGC_WANTARROWS) return false;
      const bool back = msg.wParam == VK_LEFT || msg.wParam == VK_UP;
      FocusDialogControl(GetNextDlgGroupItem(dialog, focus, back));
      return true;
    }
    default: return false;
  }
}

}  // namespace

void FocusDialogControl(HWND control) {
  if (!control) return;
  SetFocus(control);
  // A control that reports DLGC_HASSETSEL gets its whole text selected, so typing replaces it.
  if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  const auto* items = ItemsOf(dialog);
  if (!items || items->empty()) return nullptr;
  const int n = static_cast<int>(items->size());
  int at = IndexOf(*items, control);
  // An unknown or null control starts just outside the list: going forward, n - 1 makes the first
  // step land on index 0; going back, 0 makes it land on n - 1.
  if (at < 0) at = previous ? 0 : n - 1;
  // The last of the n steps comes back to the starting item, so a sole tab stop finds itself.
  for (int step = 1; step <= n; ++step) {
    // Adding n before the second remainder keeps the index from going negative: with n = 5, one
    // step back from 0 gives -1, then 4.
    const int i = ((at + (previous ? -step : step)) % n + n) % n;
    HWND h = (*items)[static_cast<std::size_t>(i)];
    if (CanTakeFocus(h) && (StyleOf(h) & WS_TABSTOP)) return h;
  }
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  const auto* items = ItemsOf(dialog);
  const int at = items ? IndexOf(*items, control) : -1;
  if (at < 0) return control;
  const int n = static_cast<int>(items->size());
  // A group runs from the nearest WS_GROUP item at or before the control up to, but not including,
  // the next one; the ends of the list also bound it.
  int first = at;
  while (first > 0 && !(StyleOf((*items)[static_cast<std::size_t>(first)]) & WS_GROUP)) --first;
  int last = at + 1;
  while (last < n && !(StyleOf((*items)[static_cast<std::size_t>(last)]) & WS_GROUP)) ++last;
  const int size = last - first;
  for (int step = 1; step < size; ++step) {
    // Wraps inside the group: with first = 3 and size = 3, a step forward from item 5 gives offset
    // 0, which is item 3 again.
    const int i = first + ((at - first + (previous ? -step : step)) % size + size) % size;
    if (CanTakeFocus((*items)[static_cast<std::size_t>(i)])) return (*items)[static_cast<std::size_t>(i)];
  }
  return control;
}

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  if (!msg || !IsWindow(dialog) || !msg->hwnd) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  // The window the message is addressed to stands for the focus; GetFocus is not asked.
  const HWND focus = msg->hwnd;
  const LRESULT code = SendMessage(focus, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
  bool handled = false;
  switch (msg->message) {
    case WM_KEYDOWN: handled = KeyDown(dialog, focus, *msg, code); break;
    case WM_SYSCHAR: handled = DoMnemonic(dialog, static_cast<char>(msg->wParam)); break;
    case WM_CHAR:
      // A bare letter works as a mnemonic only if the control wants no characters, while the
      // WM_SYSCHAR case above tries it regardless.
      handled = !(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) && DoMnemonic(dialog, static_cast<char>(msg->wParam));
      break;
  }
  if (!handled) {
    TranslateMessage(msg);
    DispatchMessage(msg);
  }
  // TRUE covers keys used here and messages just dispatched alike, so the caller must not dispatch
  // the message again.
  return TRUE;
}

}  // namespace w16
