#pragma once
// Menus: the system menu of a window and the popup that shows it.

#include <string>

#include "platform/user/handles.h"

namespace w16 {

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_BYCOMMAND = 0x0000;

// The window's system menu (created on first use: "&Close"); with `revert` the default
// menu is restored. Null for a window without WS_SYSMENU.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
BOOL AppendMenu(HMENU menu, UINT flags, UINT id, const std::string& text);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
int GetMenuString(HMENU menu, UINT id, std::string* text, int size, UINT flags);
BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags);
// The item's flags (MF_GRAYED, MF_SEPARATOR ...); -1 when the menu has no such item.
UINT GetMenuState(HMENU menu, UINT id, UINT flags);

// Opens the window's system menu as a popup below its box and lets the user choose; the
// choice is posted as WM_SYSCOMMAND. `key` is the key that opened it (' ' for Alt+Space).
void TrackSystemMenu(HWND hwnd, char key);

}  // namespace w16
