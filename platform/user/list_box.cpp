// The list box: a column of items with one selection, a vertical scroll bar, and
// LBN_SELCHANGE / LBN_DBLCLK for a parent that asks with LBS_NOTIFY.

#include <algorithm>
#include <optional>

#include "platform/display/virtual_keys.h"
#include "platform/user/control_actions.h"
#include "platform/user/control_painter.h"
#include "platform/user/item_list.h"
#include "platform/user/owner_draw.h"
#include "platform/user/message_queue.h"
#include "platform/user/painting.h"
#include "platform/user/scroll_bar.h"
#include "platform/user/system_classes.h"
#include "platform/user/text_measure.h"

namespace w16 {

namespace {

struct ListBoxState : ControlState {
  ItemList list;
  bool scrollBar = false;  // the style asked for a vertical scroll bar
};

// `hwnd` must be an existing window, as the looked-up data is used without a test.
int ItemHeight(HWND hwnd) { return FontCell(ControlFont(*FindWindowData(hwnd))).cy; }

// Counts whole lines only: a client 100 high with items of 16 gives 6. The result is at least 1,
// so paging moves even in a box lower than one line.
int VisibleLines(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  return std::max(1, rc.bottom / std::max(1, ItemHeight(hwnd)));
}

// The bar shows only while the items do not fit; LBS_DISABLENOSCROLL keeps it, disabled.
void ShowBarAsNeeded(HWND hwnd, const ListBoxState& s, bool fits) {
  if (!s.scrollBar) return;
  if (GetWindowLong(hwnd, GWL_STYLE) & LBS_DISABLENOSCROLL) {
    EnableScrollBar(hwnd, SB_VERT, fits ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
  } else {
    ShowScrollBar(hwnd, SB_VERT, !fits);
  }
}

// Brings the scroll position, the bar and the picture back in step after a change. Callers may
// leave `top` out of range, since it is clamped here before anything uses it.
void Refresh(HWND hwnd, ListBoxState& s) {
  // The largest `top` that still fills the box: 20 items with 6 visible lines give 14. Zero means
  // that everything fits.
  const int last = std::max(0, s.list.Count() - VisibleLines(hwnd));
  s.list.top = std::clamp(s.list.top, 0, last);
  ShowBarAsNeeded(hwnd, s, last == 0);
  SetScrollRange(hwnd, SB_VERT, 0, last, FALSE);
  SetScrollPos(hwnd, SB_VERT, s.list.top, TRUE);
  InvalidateRect(hwnd, nullptr, TRUE);
}

bool Notifies(HWND hwnd) { return GetWindowLong(hwnd, GWL_STYLE) & LBS_NOTIFY; }

// The path of selections made by mouse, by key or through ChooseListItem. Choosing the item
// already selected does nothing, so the parent hears only of real changes; LB_SETCURSEL goes
// through ItemList::Handle instead and sends no LBN_SELCHANGE.
void Select(HWND hwnd, ListBoxState& s, int index) {
  index = std::clamp(index, 0, s.list.Count() - 1);
  if (s.list.Count() == 0 || index == s.list.selected) return;
  s.list.selected = index;
  // Must come before Refresh, which passes the new `top` on to the scroll bar.
  s.list.ShowItem(index, VisibleLines(hwnd));
  Refresh(hwnd, s);
  if (Notifies(hwnd)) NotifyParent(hwnd, LBN_SELCHANGE);
}

void Scroll(HWND hwnd, ListBoxState& s, int lines) {
  s.list.top += lines;
  Refresh(hwnd, s);
}

void Click(HWND hwnd, ListBoxState& s, LPARAM lParam, bool doubleClick) {
  SetFocus(hwnd);
  RECT rc;
  GetClientRect(hwnd, &rc);
  // The halves are signed 16-bit numbers; without the casts, a point left of or above the client
  // area would turn into a large positive one.
  const int x = static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam)));
  const int y = static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)));
  // Paging goes by the half of the bar clicked, not by the thumb. With a client height of 160 and
  // arrows of 16, y below 16 goes a line up, 16 to 79 a page up, 80 to 143 a page down, and from
  // 144 a line down.
  if (x >= rc.right) {  // on the scroll bar: arrows at the ends, pages between
    const int arrow = GetSystemMetrics(SM_CXVSCROLL);
    const int page = VisibleLines(hwnd);
    Scroll(hwnd, s, y < arrow ? -1 : y >= rc.bottom - arrow ? 1 : (y < rc.bottom / 2 ? -page : page));
    return;
  }
  // With top 3 and items 16 high, y 40 falls on item 5. A click below the last item changes
  // nothing but the focus.
  const int index = s.list.top + y / std::max(1, ItemHeight(hwnd));
  if (index >= s.list.Count()) return;
  Select(hwnd, s, index);
  // Sent after Select, so the parent already finds the item selected when it handles the double
  // click.
  if (doubleClick && Notifies(hwnd)) NotifyParent(hwnd, LBN_DBLCLK);
}

// Steps past either end are left to Select to clamp: with nothing selected, Down asks for item 0
// and Up for -2, which also becomes 0.
void KeyDown(HWND hwnd, ListBoxState& s, int vk) {
  const int page = VisibleLines(hwnd);
  const int at = s.list.selected;
  switch (vk) {
    case VK_UP: Select(hwnd, s, at - 1); break;
    case VK_DOWN: Select(hwnd, s, at + 1); break;
    case VK_PRIOR: Select(hwnd, s, at - page); break;
    case VK_NEXT: Select(hwnd, s, at + page); break;
    case VK_HOME: Select(hwnd, s, 0); break;
    case VK_END: Select(hwnd, s, s.list.Count() - 1); break;
  }
}

void Paint(HWND hwnd, const ListBoxState& s) {
  ControlPainter p(hwnd);
  if (!p) return;
  p.FillBackground(CTLCOLOR_LISTBOX);
  PaintListItems(p.dc, p.client, s.list, ItemHeight(hwnd), GetFocus() == hwnd, IsOwnerDrawn(hwnd) ? hwnd : HWND());
}

// The values fill ListMessages by position, so they must stay in the order of its members.
constexpr ListMessages kListBoxMessages{LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT, LB_SETCURSEL,
                                       LB_GETCURSEL,  LB_GETTEXT,      LB_GETTEXTLEN,   LB_GETCOUNT};

}  // namespace

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ListBoxState* s = ControlStateOf<ListBoxState>(hwnd);
  if (!s) return 0;
  if (auto op = ListOpOf(kListBoxMessages, message)) {
    LRESULT r = s->list.Handle(*op, wParam, lParam);
    // Handle does not scroll, so the new selection is brought into view here; a cleared one (-1)
    // leaves `top` alone.
    if (*op == ListOp::SetSelection) s->list.ShowItem(s->list.selected, VisibleLines(hwnd));
    // The four queries leave the list as it was and need no repaint.
    if (*op != ListOp::GetSelection && *op != ListOp::GetText && *op != ListOp::GetTextLength && *op != ListOp::Count)
      Refresh(hwnd, *s);
    return r;
  }
  switch (message) {
    case WM_CREATE:
      // Sorting and the scroll bar are fixed from the style at creation, while LBS_NOTIFY and
      // LBS_DISABLENOSCROLL are read afresh at each use.
      s->list.sorted = GetWindowLong(hwnd, GWL_STYLE) & LBS_SORT;
      s->scrollBar = GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL;
      Refresh(hwnd, *s);
      return 0;
    case WM_PAINT: Paint(hwnd, *s); return 0;
    // Reports the background as erased, because Paint fills it itself.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: case WM_KILLFOCUS:
      InvalidateRect(hwnd, nullptr, TRUE);
      if (Notifies(hwnd)) NotifyParent(hwnd, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN: Click(hwnd, *s, lParam, false); return 0;
    case WM_LBUTTONDBLCLK: Click(hwnd, *s, lParam, true); return 0;
    case WM_KEYDOWN: KeyDown(hwnd, *s, static_cast<int>(wParam)); return 0;
    case WM_SIZE: Refresh(hwnd, *s); return 0;
    case WM_SETFONT: {
      // The default handling comes first, as the height of a line is measured below for the new
      // font.
      DefWindowProc(hwnd, message, wParam, lParam);
      // Unless told otherwise the box shows whole lines only, as the platform's does.
      if (!(GetWindowLong(hwnd, GWL_STYLE) & LBS_NOINTEGRALHEIGHT)) {
        Window* w = FindWindowData(hwnd);
        RECT client;
        GetClientRect(hwnd, &client);
        // The part of a line left over at the bottom: a client 100 high with lines of 16 leaves 4,
        // and the window loses just that, its frame staying as it is.
        const int extra = client.bottom % std::max(1, ItemHeight(hwnd));
        MoveWindow(hwnd, w->rect.left, w->rect.top, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top - extra, FALSE);
      }
      Refresh(hwnd, *s);
      return 0;
    }
    case LB_GETTOPINDEX: return s->list.top;
    case LB_SETTOPINDEX: s->list.top = static_cast<int>(wParam); Refresh(hwnd, *s); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace w16

namespace w16 {

// Chooses an item as a click would, with focus and notifications. Other classes are tried as a
// combo box, which has no double click here. The answer is true even if the item was already
// selected.
bool ChooseListItem(HWND control, int index, bool doubleClick) {
  std::string cls;
  GetClassName(control, &cls);
  if (cls != "LISTBOX") return !doubleClick && ChooseComboItem(control, index);
  ListBoxState* s = ControlStateOf<ListBoxState>(control);
  if (!s || index < 0 || index >= s->list.Count()) return false;
  SetFocus(control);
  Select(control, *s, index);
  if (doubleClick && Notifies(control)) NotifyParent(control, LBN_DBLCLK);
  return true;
}

}  // namespace w16
