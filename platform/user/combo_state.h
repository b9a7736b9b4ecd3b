#pragma once
// The state of a drop-down list combo box (internal).

#include "platform/user/controls.h"
#include "platform/user/item_list.h"

namespace w16 {

inline const std::string kComboListClass = "#ComboList";

struct ComboState : ControlState {
  ItemList list;
  int droppedHeight = 0;  // the whole height with the list dropped, from the template
  int visibleLines = 0;
  bool dropped = false;
  HWND dropDown;
};

// The dropped list's link back to its combo box.
struct ComboListState : ControlState {
  explicit ComboListState(HWND c) : combo(c) {}
  HWND combo;
};

void PaintCombo(HWND hwnd, const ComboState& state);
LRESULT ComboListProc(HWND, UINT, WPARAM, LPARAM);

}  // namespace w16
