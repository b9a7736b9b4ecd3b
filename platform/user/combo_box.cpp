// The drop-down list combo box: a field showing the selected item with a button that drops
// a list below it. The list is a popup that does not take the activation, so the dialog
// keeps the keyboard and the combo box drives the list.

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/display/virtual_keys.h"
#include "platform/user/combo_state.h"
#include "platform/user/host_input.h"
#include "platform/user/message_queue.h"
#include "platform/user/owner_draw.h"
#include "platform/user/painting.h"
#include "platform/user/system_classes.h"
#include "platform/user/text_measure.h"
#include "platform/user/window_create.h"

namespace w16 {

namespace {

// Taken from the control's current font at each call, so a new font changes the field and the list
// rows together.
int ItemHeight(HWND combo) { return FontCell(ControlFont(*FindWindowData(combo))).cy; }

// The closed field's height: one line of the font and its margins.
int FieldHeight(HWND combo) { return ItemHeight(combo) + 8; }

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

void CloseList(HWND combo, ComboState& s) {
  if (!s.dropped) return;
  // The flag is cleared first, so a second close that arrives while the popup is being destroyed
  // returns at once.
  s.dropped = false;
  ReleaseCapture();
  DestroyWindow(s.dropDown);
  s.dropDown = nullptr;
  Redraw(combo);
}

void Select(HWND combo, ComboState& s, int index, bool notify) {
  if (s.list.Count() == 0) return;
  // Clamping lets callers pass an index one step past either end: from the last of 5 items, Down
  // asks for 5 and gets 4, which is the current item, so nothing is redrawn or notified.
  index = std::clamp(index, 0, s.list.Count() - 1);
  if (index == s.list.selected) return;
  s.list.selected = index;
  s.list.ShowItem(index, s.visibleLines);
  Redraw(combo);
  if (s.dropDown) Redraw(s.dropDown);
  // Sent after the selection and scroll position are stored, so a parent that asks for the text or
  // index while handling it gets the new item.
  if (notify) NotifyParent(combo, CBN_SELCHANGE);
}

void OpenList(HWND combo, ComboState& s) {
  if (s.dropped || s.list.Count() == 0) return;
  Window* w = FindWindowData(combo);
  RECT rc;
  GetWindowRect(combo, &rc);
  // The list takes the height the template gave below the field, however few its items:
  // the empty rest of it shows in the window colour.
  const int height = std::max(ItemHeight(combo) + 2, s.droppedHeight - FieldHeight(combo));
  // Two pixels of the height go to the border. With a template height of 100 and 16-pixel items,
  // the field takes 24, the list gets 76, and (76 - 2) / 16 = 4 whole lines fit. The inner max
  // avoids a division by zero, the outer one keeps at least one line for scrolling.
  const int lines = std::max(1, (height - 2) / std::max(1, ItemHeight(combo)));
  s.visibleLines = lines;
  s.list.ShowItem(s.list.selected, lines);
  WindowCreation c;
  c.className = kComboListClass;
  c.style = WS_POPUP | WS_BORDER;
  c.x = rc.left;
  c.y = rc.bottom;
  c.width = rc.right - rc.left;
  c.height = height;
  c.parent = combo;
  s.dropDown = CreateWindowEx(c);
  // On failure dropped is still false, so the combo box counts as closed and can be opened again.
  if (!s.dropDown) return;
  if (Window* list = FindWindowData(s.dropDown)) {
    list->font = w->font;
    list->noActivate = true;
    // ComboListProc finds its way back to the combo box through this link, so it has to be set
    // before the window is shown and painted.
    list->control = std::make_shared<ComboListState>(combo);
  }
  s.dropped = true;
  // Shown without activation, so the keyboard stays with the combo box.
  ShowWindow(s.dropDown, SW_SHOWNA);
  NotifyParent(combo, CBN_DROPDOWN);
  Redraw(combo);
}

void KeyDown(HWND combo, ComboState& s, int vk, LPARAM lParam) {
  const bool alt = KeyMessageModifiers(lParam) & kModAlt;
  // F4 and Alt with an up or down arrow toggle the list. They are tested first, since the plain
  // arrows below move the selection instead.
  if (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP))) {
    if (s.dropped) CloseList(combo, s);
    else OpenList(combo, s);
    return;
  }
  switch (vk) {
    case VK_UP: case VK_LEFT: Select(combo, s, s.list.selected - 1, true); break;
    case VK_DOWN: case VK_RIGHT: Select(combo, s, s.list.selected + 1, true); break;
    case VK_HOME: Select(combo, s, 0, true); break;
    case VK_END: Select(combo, s, s.list.Count() - 1, true); break;
    case VK_RETURN: case VK_ESCAPE: CloseList(combo, s); break;
  }
}

// A letter selects the next item that begins with it.
void Char(HWND combo, ComboState& s, char c) {
  const int n = s.list.Count();
  const int lower = std::tolower(static_cast<unsigned char>(c));
  // The search starts after the selected item and wraps: with 4 items and item 1 selected it tries
  // 2, 3, 0, then 1 itself. Typing the same letter again therefore steps through the matches.
  // Adding n keeps the remainder from going negative when the selected index is -1, and an empty
  // list never reaches the division.
  for (int step = 1; step <= n; ++step) {
    const int i = (s.list.selected + step + n) % n;
    const std::string& item = s.list.items[static_cast<std::size_t>(i)];
    if (!item.empty() && std::tolower(static_cast<unsigned char>(item[0])) == lower) {
      Select(combo, s, i, true);
      return;
    }
  }
}

// The entries are matched by position to the fields of ListMessages, so their order must not
// change.
constexpr ListMessages kComboBoxMessages{CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT, CB_SETCURSEL,
                                        CB_GETCURSEL,  CB_GETLBTEXT,    CB_GETLBTEXTLEN, CB_GETCOUNT};

LRESULT SelectedText(const ComboState& s, WPARAM size, LPARAM lParam) {
  auto* out = reinterpret_cast<std::string*>(lParam);
  // The size counts a terminator, as for a C buffer: 5 yields at most 4 characters. Zero is
  // refused first because size - 1 would wrap round to a huge length.
  if (!out || size == 0) return 0;
  out->clear();
  if (s.list.selected >= 0) *out = s.list.items[static_cast<std::size_t>(s.list.selected)].substr(0, size - 1);
  return static_cast<LRESULT>(out->size());
}

}  // namespace

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ComboState* s = ControlStateOf<ComboState>(hwnd);
  if (!s) return 0;
  // List messages bypass Select, which is where this code sends CBN_SELCHANGE. Both windows are
  // redrawn since the items or the selection may have changed.
  if (auto op = ListOpOf(kComboBoxMessages, message)) {
    LRESULT r = s->list.Handle(*op, wParam, lParam);
    Redraw(hwnd);
    if (s->dropDown) Redraw(s->dropDown);
    return r;
  }
  switch (message) {
    case WM_CREATE: {
      // The template's height is the dropped list's; the closed box is one line high.
      s->list.sorted = GetWindowLong(hwnd, GWL_STYLE) & CBS_SORT;
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      // Kept now because WM_SETFONT shrinks the window to the field, after which the template's
      // height could no longer be read from it.
      s->droppedHeight = cs ? cs->cy : 0;
      return 0;
    }
    case WM_SETFONT: {
      // The font is handed on first, since FieldHeight measures with the control's font.
      DefWindowProc(hwnd, message, wParam, lParam);
      Window* w = FindWindowData(hwnd);
      MoveWindow(hwnd, w->rect.left, w->rect.top, w->rect.right - w->rect.left, FieldHeight(hwnd), FALSE);
      return 0;
    }
    case WM_PAINT: PaintCombo(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;
    // With the list open, Enter and Escape must come here to close it instead of working the
    // dialog's buttons.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (s->dropped ? DLGC_WANTALLKEYS : 0);
    case WM_GETTEXT: return SelectedText(*s, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return s->list.selected >= 0 ? static_cast<LRESULT>(s->list.items[static_cast<std::size_t>(s->list.selected)].size()) : 0;
    case WM_SETTEXT: {
      const auto* text = reinterpret_cast<const std::string*>(lParam);
      // The text must match an item exactly, case included. The first match is selected without
      // telling the parent; no match leaves the selection alone.
      auto it = text ? std::find(s->list.items.begin(), s->list.items.end(), *text) : s->list.items.end();
      if (it == s->list.items.end()) return CB_ERR;
      Select(hwnd, *s, static_cast<int>(it - s->list.items.begin()), false);
      return TRUE;
    }
    case WM_SETFOCUS: Redraw(hwnd); NotifyParent(hwnd, CBN_SETFOCUS); return 0;
    // The list closes with the focus, because the keys that drive it arrive through the combo box.
    case WM_KILLFOCUS: CloseList(hwnd, *s); Redraw(hwnd); NotifyParent(hwnd, CBN_KILLFOCUS); return 0;
    case WM_KEYDOWN: case WM_SYSKEYDOWN: KeyDown(hwnd, *s, static_cast<int>(wParam), lParam); return 0;
    case WM_CHAR: Char(hwnd, *s, static_cast<char>(wParam)); return 0;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK:
      SetFocus(hwnd);
      if (s->dropped) CloseList(hwnd, *s);
      else OpenList(hwnd, *s);
      return 0;
    // Takes the popup down along with its combo box.
    case WM_DESTROY: CloseList(hwnd, *s); return 0;
    case CB_SHOWDROPDOWN:
      if (wParam) OpenList(hwnd, *s);
      else CloseList(hwnd, *s);
      return TRUE;
    case CB_GETDROPPEDSTATE: return s->dropped;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

LRESULT ComboListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowData(hwnd);
  auto* link = w ? dynamic_cast<ComboListState*>(w->control.get()) : nullptr;
  const HWND combo = link ? link->combo : HWND();
  // The state is absent while the popup is still being created, before OpenList sets the link, and
  // once the combo box is gone; such messages get the default handling.
  ComboState* s = FindWindowData(combo) ? ControlStateOf<ComboState>(combo) : nullptr;
  if (!s) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT rc;
      GetClientRect(hwnd, &rc);
      FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW));
      SelectObject(dc, ControlFont(*w));
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      // An owner-drawn list passes the combo box's handle for drawing its items, others an empty
      // handle.
      PaintListItems(dc, rc, s->list, ItemHeight(combo), false, IsOwnerDrawn(combo) ? combo : HWND());
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONUP: {
      const int y = static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)));
      // Rows count from the first one shown: with top 3 and 16-pixel rows, y = 40 gives 3 + 2 =
      // item 5. A click in the empty space below is clamped to the last item.
      Select(combo, *s, s->list.top + y / std::max(1, ItemHeight(combo)), true);
      CloseList(combo, *s);
      return 0;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

bool ChooseComboItem(HWND combo, int index) {
  ComboState* s = ControlStateOf<ComboState>(combo);
  // An index out of range is refused here, where Select would clamp it to an end. Choosing the
  // current item returns true but sends no notification.
  if (!s || index < 0 || index >= s->list.Count()) return false;
  Select(combo, *s, index, true);
  return true;
}

}  // namespace w16
