#pragma once
// The items of a menu, found by handle (internal).

#include <string>
#include <vector>

#include "platform/user/menu.h"

namespace w16 {

struct MenuItem {
  UINT flags = 0;
  UINT id = 0;
  std::string text;  // "&Close\tAlt+F4": mnemonic after '&', accelerator after the tab
};

struct Menu {
  HWND window;
  std::vector<MenuItem> items;
};

Menu* FindMenu(HMENU menu);
struct Window;
// Shows the items as a popup at `at` (screen) over `owner` and lets the user choose; the
// chosen item's id, 0 when the menu was left without a choice.
UINT RunPopupMenu(HWND owner, const std::vector<MenuItem>& items, POINT at);
// Greys the system menu's entries that do not apply to the window as it is now.
void UpdateSystemMenu(const Window& w);
// The item's mnemonic letter in upper case, or 0.
char MenuMnemonic(const MenuItem& item);

}  // namespace w16
