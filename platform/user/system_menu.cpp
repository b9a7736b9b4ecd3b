/*
 * Stores each window's system menu and serves the menu functions that read and change it.
 * GetSystemMenu builds the entries on first request from the window's style, and UpdateSystemMenu
 * then greys those that don't fit its current state. The other functions go through FindMenu,
 * which drops a menu whose window is gone, so a pointer from it should be looked up again after
 * code that may destroy windows.
 */
#include <cctype>
#include <map>

#include "platform/user/menu_data.h"
#include "platform/user/window_data.h"

namespace w16 {

namespace {

std::map<HMENU, Menu>& Menus() {
  static std::map<HMENU, Menu> menus;
  return menus;
}

// The entries the platform gave a window of this style: a window that can be minimized
// gets the whole set, a plain dialog Move and Close.
std::vector<MenuItem> DefaultSystemMenu(const Window& w) {
  const bool sizing = w.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME);
  std::vector<MenuItem> items;
  if (sizing) items.push_back({MF_STRING, SC_RESTORE, "&Restore"});
  items.push_back({MF_STRING, SC_MOVE, "&Move"});
  if (sizing) {
    items.push_back({MF_STRING, SC_SIZE, "&Size"});
    items.push_back({MF_STRING, SC_MINIMIZE, "Mi&nimize"});
    items.push_back({MF_STRING, SC_MAXIMIZE, "Ma&ximize"});
    items.push_back({MF_SEPARATOR, 0, ""});
  }
  items.push_back({MF_STRING, SC_CLOSE, "&Close\tAlt+F4"});
  if (sizing && !w.owner) {
    items.push_back({MF_SEPARATOR, 0, ""});
    items.push_back({MF_STRING, SC_TASKLIST, "S&witch To...\tCtrl+Esc"});
  }
  return items;
}

// Separators are skipped because their id isn't a command.
void SetGrayed(std::vector<MenuItem>& items, UINT id, bool grayed) {
  for (auto& item : items)
    if (item.id == id && !(item.flags & MF_SEPARATOR)) item.flags = grayed ? (item.flags | MF_GRAYED) : (item.flags & ~MF_GRAYED);
}

}  // namespace

Menu* FindMenu(HMENU menu) {
  auto it = Menus().find(menu);
  if (it == Menus().end()) return nullptr;
  // A window's menu goes with the window.
  if (!IsWindow(it->second.window)) {
    Menus().erase(it);
    return nullptr;
  }
  return &it->second;
}

// The upper-case letter after the first ampersand: "Mi&nimize" gives N. The result is 0 if there
// is no ampersand or nothing follows it.
char MenuMnemonic(const MenuItem& item) {
  auto amp = item.text.find('&');
  if (amp == std::string::npos || amp + 1 >= item.text.size()) return 0;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(item.text[amp + 1])));
}

// Returns null for a window without WS_SYSMENU. With revert, an existing menu loses the program's
// changes and gets the default entries back under the same handle.
HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  Window* w = FindWindowData(hwnd);
  if (!w || !(w->style & WS_SYSMENU)) return nullptr;
  if (!w->systemMenu || !FindMenu(w->systemMenu)) {
    // The menu handle reuses the window handle's value, so each window has one system menu.
    w->systemMenu = HMENU(hwnd.value);
    Menus()[w->systemMenu] = Menu{hwnd, DefaultSystemMenu(*w)};
  } else if (revert) {
    Menus()[w->systemMenu].items = DefaultSystemMenu(*w);
  }
  UpdateSystemMenu(*w);
  return w->systemMenu;
}

// Sets the grey bit afresh for the six commands below, overriding what a program set on them with
// EnableMenuItem. SC_CLOSE isn't touched, so a program's greying of Close lasts.
void UpdateSystemMenu(const Window& w) {
  auto it = Menus().find(w.systemMenu);
  if (it == Menus().end()) return;
  auto& items = it->second.items;
  // Restore is available only when there is something to restore from: an iconic or maximized
  // window.
  SetGrayed(items, SC_RESTORE, !w.iconic && !w.maximized);
  SetGrayed(items, SC_MOVE, w.iconic);
  SetGrayed(items, SC_MINIMIZE, w.iconic || !(w.style & WS_MINIMIZEBOX));
  // Only a sizing frame can be sized, and not while the window fills the screen; the
  // host's own task switcher stands in for the Task List.
  SetGrayed(items, SC_SIZE, w.iconic || w.maximized || !(w.style & WS_THICKFRAME));
  SetGrayed(items, SC_MAXIMIZE, w.iconic || w.maximized || !(w.style & WS_MAXIMIZEBOX));
  SetGrayed(items, SC_TASKLIST, true);
}

// An unknown menu or id gives all bits set, since 0 is a valid state for an enabled item.
UINT GetMenuState(HMENU menu, UINT id, UINT) {
  Menu* m = FindMenu(menu);
  if (!m) return static_cast<UINT>(-1);
  for (const auto& item : m->items)
    if (item.id == id && !(item.flags & MF_SEPARATOR)) return item.flags;
  return static_cast<UINT>(-1);
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT id, const std::string& text) {
  Menu* m = FindMenu(menu);
  if (!m) return FALSE;
  // Separators are stored with id 0 and no text, whatever the caller passed.
  m->items.push_back({flags, (flags & MF_SEPARATOR) ? 0 : id, (flags & MF_SEPARATOR) ? "" : text});
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  Menu* m = FindMenu(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  Menu* m = FindMenu(menu);
  if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return static_cast<UINT>(-1);
  return m->items[static_cast<std::size_t>(position)].id;
}

// The text is cleared even on failure, so the caller never sees an old value.
int GetMenuString(HMENU menu, UINT id, std::string* text, int size, UINT) {
  Menu* m = FindMenu(menu);
  if (text) text->clear();
  if (!m || !text || size <= 0) return 0;
  for (const auto& item : m->items)
    if (item.id == id && !(item.flags & MF_SEPARATOR)) {
      *text = item.text.substr(0, static_cast<std::size_t>(size) - 1);
      return static_cast<int>(text->size());
    }
  return 0;
}

BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags) {
  Menu* m = FindMenu(menu);
  if (!m) return -1;
  for (auto& item : m->items)
    if (item.id == id) {
      const UINT old = item.flags & (MF_GRAYED | MF_DISABLED);
      // Only the grey and disabled bits are replaced; the other flags stay. The old two bits are
      // returned, so 0 means it was enabled and -1 that nothing was found.
      item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
      return static_cast<BOOL>(old);
    }
  return -1;
}

}  // namespace w16
