#pragma once
// Acting on controls as the user would, for the script player (internal): each gives the
// notifications a user's action gives.

#include "platform/user/handles.h"

namespace w16 {

// A click on a push button (BN_CLICKED).
void ClickButton(HWND button);
// Selects the item of a list box (LBN_SELCHANGE) or combo box (CBN_SELCHANGE); with
// `doubleClick` a list box also reports LBN_DBLCLK. False when there is no such item.
bool ChooseListItem(HWND control, int index, bool doubleClick);
bool ChooseComboItem(HWND combo, int index);

}  // namespace w16
