#pragma once
// Lists and combo boxes whose items their owner draws (LBS_OWNERDRAWFIXED,
// CBS_OWNERDRAWFIXED): for each item shown the control sends WM_DRAWITEM to its parent,
// with lParam pointing to a DRAWITEMSTRUCT; the owner draws the whole item, highlight
// included. The items keep their texts, for LB_GETTEXT and the scripts.

#include "platform/gdi/gdi.h"
#include "platform/user/handles.h"

namespace w16 {

constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_FOCUS = 0x0010;
// The closed field of a combo box, as opposed to a line of its list.
constexpr UINT ODS_COMBOBOXEDIT = 0x1000;

struct DRAWITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  int itemID = -1;
  UINT itemAction = ODA_DRAWENTIRE;
  UINT itemState = 0;
  HWND hwndItem;
  HDC hDC = nullptr;
  RECT rcItem;
};

// Whether the control's items are drawn by its owner.
bool IsOwnerDrawn(HWND control);
// Asks the control's parent to draw item `index` in `rc` of `dc`.
void DrawOwnedItem(HWND control, HDC dc, RECT rc, int index, UINT state);

}  // namespace w16
