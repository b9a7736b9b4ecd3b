#pragma once
// The items of a list box or a combo box, and the messages both answer the same way
// (internal).

#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/user/handles.h"

namespace w16 {

enum class ListOp { Add, Insert, Delete, Reset, SetSelection, GetSelection, GetText, GetTextLength, Count };

// The list box's and the combo box's messages for the same operations, in ListOp's order.
struct ListMessages {
  UINT add, insert, remove, reset, setSelection, getSelection, getText, getTextLength, count;
};
// The operation a message stands for, if any.
std::optional<ListOp> ListOpOf(const ListMessages& messages, UINT message);

struct ItemList {
  std::vector<std::string> items;
  int selected = -1;
  int top = 0;  // first item shown
  bool sorted = false;

  // The answer of the list message (LB_ERR / CB_ERR is -1 for a bad index).
  LRESULT Handle(ListOp op, WPARAM wParam, LPARAM lParam);
  int Count() const { return static_cast<int>(items.size()); }
  // Puts `index` in view of a list showing `visible` lines.
  void ShowItem(int index, int visible);
};

// The items from `top` in lines of `itemHeight`, the selected one highlighted; with
// `focusBox` a dotted box round the selected line. With `ownerDrawn` (an owner-drawn
// control) its owner draws each line.
void PaintListItems(HDC dc, RECT area, const ItemList& list, int itemHeight, bool focusBox, HWND ownerDrawn = {});

}  // namespace w16
