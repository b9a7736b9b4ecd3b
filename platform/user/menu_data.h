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
// The item's mnemonic letter in upper case, or 0.
char MenuMnemonic(const MenuItem& item);

}  // namespace w16
