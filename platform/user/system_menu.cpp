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

std::vector<MenuItem> DefaultSystemMenu() { return {{MF_STRING, SC_CLOSE, "&Close\tAlt+F4"}}; }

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

char MenuMnemonic(const MenuItem& item) {
  auto amp = item.text.find('&');
  if (amp == std::string::npos || amp + 1 >= item.text.size()) return 0;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(item.text[amp + 1])));
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  Window* w = FindWindowData(hwnd);
  if (!w || !(w->style & WS_SYSMENU)) return nullptr;
  if (!w->systemMenu || !FindMenu(w->systemMenu)) {
    w->systemMenu = HMENU(hwnd.value);
    Menus()[w->systemMenu] = Menu{hwnd, DefaultSystemMenu()};
  } else if (revert) {
    Menus()[w->systemMenu].items = DefaultSystemMenu();
  }
  return w->systemMenu;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT id, const std::string& text) {
  Menu* m = FindMenu(menu);
  if (!m) return FALSE;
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
      item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
      return static_cast<BOOL>(old);
    }
  return -1;
}

}  // namespace w16
