// The popup that shows a system menu, and its modal run.

#include <algorithm>

#include "platform/display/virtual_keys.h"
#include "platform/gdi/fonts.h"
#include "platform/user/control_state.h"
#include "platform/user/frame_metrics.h"
#include "platform/user/menu_data.h"
#include "platform/user/message_queue.h"
#include "platform/user/painting.h"
#include "platform/user/system_classes.h"
#include "platform/user/text_measure.h"
#include "platform/user/window_create.h"

namespace w16 {

namespace {

// Separator rows have this fixed height, while text rows take theirs from the system font in
// ItemHeight.
constexpr int kSeparatorHeight = 8;
constexpr int kLeftMargin = 12;
constexpr int kRightMargin = 12;
constexpr int kAcceleratorGap = 16;

// The state that RunPopupMenu shares with the popup's window procedure. A highlight of -1 means no
// row is lit, done ends the modal loop, and chosen stays 0 when the menu closes without a pick.
struct PopupMenuState : ControlState {
  std::vector<MenuItem> items;
  int highlight = -1;
  bool done = false;
  UINT chosen = 0;
};

// Null until RunPopupMenu attaches the state, so messages sent while the window is being created
// go to DefWindowProc.
PopupMenuState* StateOf(HWND hwnd) {
  Window* w = FindWindowData(hwnd);
  return w ? dynamic_cast<PopupMenuState*>(w->control.get()) : nullptr;
}

int ItemHeight() { return FontCell(GetSystemFont()).cy + 3; }

int HeightOf(const MenuItem& item) {
  return (item.flags & MF_SEPARATOR) ? kSeparatorHeight : ItemHeight();
}

bool Selectable(const MenuItem& item) {
  return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED));
}

// Without a tab, find gives npos and the whole text is the label. "&Close\tAlt+F4" splits into
// "&Close" here and "Alt+F4" in Accelerator.
std::string Label(const MenuItem& item) { return item.text.substr(0, item.text.find('\t')); }
std::string Accelerator(const MenuItem& item) {
  auto tab = item.text.find('\t');
  return tab == std::string::npos ? std::string() : item.text.substr(tab + 1);
}

// The columns are as wide as their widest entries, and the gap is added only if some item has an
// accelerator. Labels of 60 and accelerators of 40 give 12 + 60 + 16 + 40 + 12 + 2 = 142; labels
// alone give 86. The 2 makes room for the border, as this is the size of the whole window.
SIZE MenuSize(const std::vector<MenuItem>& items) {
  int labels = 0, accels = 0, height = 0;
  for (const auto& item : items) {
    labels = std::max(labels, MeasureText(GetSystemFont(), Label(item)).cx);
    accels = std::max(accels, MeasureText(GetSystemFont(), Accelerator(item)).cx);
    height += HeightOf(item);
  }
  return {kLeftMargin + labels + (accels ? kAcceleratorGap + accels : 0) + kRightMargin + 2, height + 2};
}

// Walks the same row heights as Paint, so the two must change together. With rows of 19 and 8, y =
// 18 is item 0, y = 19 is item 1 and y = 27 gives -1, as does a negative y.
int ItemAt(const PopupMenuState& s, int y) {
  int top = 0;
  for (std::size_t i = 0; i < s.items.size(); ++i) {
    const int h = HeightOf(s.items[i]);
    if (y >= top && y < top + h) return static_cast<int>(i);
    top += h;
  }
  return -1;
}

// Return, mnemonics and the mouse all pick through here. A bad index or an item that can't be
// selected leaves the menu open.
void Choose(PopupMenuState& s, int index) {
  if (index < 0 || index >= static_cast<int>(s.items.size()) || !Selectable(s.items[index])) return;
  s.chosen = s.items[index].id;
  s.done = true;
}

// Steps past unselectable items and wraps at the ends. At most n tries are made, so a menu with
// nothing to select keeps its highlight, and an empty one never reaches the modulo by zero.
void Move(HWND hwnd, PopupMenuState& s, int step) {
  const int n = static_cast<int>(s.items.size());
  for (int tries = 0, i = s.highlight; tries < n; ++tries) {
    // Adding n keeps the operand from going negative. With no highlight and n = 5, a step of 1
    // gives (-1 + 1 + 5) % 5 = 0 and a step of -1 gives (0 - 1 + 5) % 5 = 4, the last item.
    i = ((i < 0 && step < 0 ? 0 : i) + step + n) % n;
    if (Selectable(s.items[i])) {
      s.highlight = i;
      InvalidateRect(hwnd, nullptr, TRUE);
      return;
    }
  }
}

void Paint(HWND hwnd, PopupMenuState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
  SelectObject(dc, GetSystemFont());
  SetBkMode(dc, TRANSPARENT);
  int top = 0;
  for (std::size_t i = 0; i < s.items.size(); ++i) {
    const MenuItem& item = s.items[i];
    const int h = HeightOf(item);
    RECT row{0, top, client.right, top + h};
    // Advanced before the separator's continue, so that separators take up their space too.
    top += h;
    if (item.flags & MF_SEPARATOR) {
      RECT line{0, row.top + h / 2, client.right, row.top + h / 2 + 1};
      FillRect(dc, &line, GetSysColorBrush(COLOR_MENUTEXT));
      continue;
    }
    const bool lit = static_cast<int>(i) == s.highlight;
    if (lit) FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(!Selectable(item) ? COLOR_GRAYTEXT : lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    // Label and accelerator share one rectangle, aligned left and right; the width from MenuSize
    // keeps them apart.
    RECT text{kLeftMargin, row.top, client.right - kRightMargin, row.bottom};
    DrawText(dc, Label(item), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    DrawText(dc, Accelerator(item), &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  }
  EndPaint(hwnd, &ps);
}

void Key(HWND hwnd, PopupMenuState& s, int vk) {
  switch (vk) {
    case VK_UP: Move(hwnd, s, -1); break;
    case VK_DOWN: Move(hwnd, s, 1); break;
    case VK_RETURN: Choose(s, s.highlight); break;
    // These keys close the menu with chosen still 0, which the caller reads as no command.
    case VK_ESCAPE: case VK_MENU: case VK_LEFT: case VK_RIGHT: s.done = true; break;
  }
}

void Mnemonic(PopupMenuState& s, char c) {
  // The cast matters because toupper is undefined for negative char values other than EOF.
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (std::size_t i = 0; i < s.items.size(); ++i)
    if (MenuMnemonic(s.items[i]) == upper && Selectable(s.items[i])) {
      Choose(s, static_cast<int>(i));
      return;
    }
}

}  // namespace

LRESULT PopupMenuProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  PopupMenuState* s = StateOf(hwnd);
  if (!s) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_KEYDOWN: case WM_SYSKEYDOWN: Key(hwnd, *s, static_cast<int>(wParam)); return 0;
    case WM_CHAR: case WM_SYSCHAR: Mnemonic(*s, static_cast<char>(wParam)); return 0;
    case WM_MOUSEMOVE: {
      // The y coordinate is signed: 0xFFFB must become -5, above the first row, and not 65531.
      const int at = ItemAt(*s, static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam))));
      // Over an unselectable item the old highlight stays; off the rows it is cleared. Repainting
      // only on a change avoids redrawing at every mouse move.
      if (at != s->highlight && (at < 0 || Selectable(s->items[at]))) {
        s->highlight = at;
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    }
    case WM_LBUTTONUP:
      Choose(*s, ItemAt(*s, static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)))));
      return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// Runs its own message loop until an item is chosen or the menu is dismissed, and returns the
// chosen id or 0.
UINT RunPopupMenu(HWND owner, const std::vector<MenuItem>& items, POINT at) {
  auto state = std::make_shared<PopupMenuState>();
  // A copy, so changes to the owner's menu while the loop dispatches messages don't affect the
  // rows shown.
  state->items = items;
  const SIZE size = MenuSize(state->items);

  WindowCreation c;
  c.className = kMenuClass;
  c.style = WS_POPUP | WS_BORDER;
  c.x = at.x;
  c.y = at.y;
  c.width = size.cx;
  c.height = size.cy;
  c.parent = owner;
  HWND popup = CreateWindowEx(c);
  if (!popup) return 0;
  // Must come before the window is shown, since PopupMenuProc can't paint or take keys without its
  // state. The local shared pointer keeps the state readable after the popup is destroyed.
  FindWindowData(popup)->control = state;
  // Starting from -1, this lights the first selectable item.
  Move(popup, *state, 1);
  ShowWindow(popup, SW_SHOW);

  MSG msg;
  // The loop also ends when the popup is destroyed or another window becomes active.
  while (!state->done && IsWindow(popup) && GetActiveWindow() == popup) {
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      // The quit message is posted again so that the loop outside this one sees it and ends too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  DestroyWindow(popup);
  return IsWindow(owner) ? state->chosen : 0;
}

void TrackSystemMenu(HWND hwnd, char) {
  Window* w = FindWindowData(hwnd);
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  Menu* m = FindMenu(menu);
  if (!w || !m) return;
  UpdateSystemMenu(*w);
  // The handler may change the menu or destroy the window, so both pointers are looked up again
  // afterwards.
  SendMessage(hwnd, WM_INITMENU, menu.value, 0);
  if (!(m = FindMenu(menu)) || !(w = FindWindowData(hwnd))) return;
  RECT box = SystemMenuBox(*w);
  // Opens just below the system menu box, or at the window's top edge if there is no box.
  const POINT at{w->rect.left + box.left, w->rect.top + (IsRectEmpty(&box) ? 0 : box.bottom + 1)};
  // Posted rather than sent, so the command waits for a message loop to dispatch it.
  if (const UINT chosen = RunPopupMenu(hwnd, m->items, at)) PostMessage(hwnd, WM_SYSCOMMAND, chosen, 0);
}

}  // namespace w16
