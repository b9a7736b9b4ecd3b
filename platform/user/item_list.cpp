/*
 * Holds the items, selection and scroll position of a list, carries out the list messages on them
 * and paints the result. A control gives ListOpOf its own table of message numbers, then hands the
 * operation it gets back to ItemList::Handle with the message's parameters. Handle changes only
 * the data: bringing the selection into view and repainting are left to the caller, through
 * ShowItem and PaintListItems.
 */
#include "platform/user/item_list.h"

#include <algorithm>

#include "platform/user/owner_draw.h"
#include "platform/user/painting.h"

namespace w16 {

namespace {
const std::string* TextParamOf(LPARAM lParam) { return reinterpret_cast<const std::string*>(lParam); }
}  // namespace

// The position of the match in `order` is cast straight to ListOp, so the array and the enum must
// keep the same order.
std::optional<ListOp> ListOpOf(const ListMessages& m, UINT message) {
  const UINT order[] = {m.add, m.insert, m.remove, m.reset, m.setSelection, m.getSelection, m.getText, m.getTextLength, m.count};
  for (std::size_t i = 0; i < std::size(order); ++i)
    if (order[i] == message) return static_cast<ListOp>(i);
  return std::nullopt;
}

LRESULT ItemList::Handle(ListOp op, WPARAM wParam, LPARAM lParam) {
  // Only the low word counts, read as signed: 0xFFFF becomes -1, which clears the selection in
  // SetSelection and appends in Insert.
  const int index = static_cast<int>(static_cast<std::int16_t>(wParam));
  const bool valid = index >= 0 && index < Count();
  switch (op) {
    case ListOp::Add: case ListOp::Insert: {
      const std::string* text = TextParamOf(lParam);
      std::string item = text ? *text : std::string();
      int at = Count();
      if (op == ListOp::Insert && index >= 0 && index <= Count()) at = index;
      // upper_bound places a duplicate after its equals: adding "b" to {"a", "b", "c"} gives 2.
      if (op == ListOp::Add && sorted)
        at = static_cast<int>(std::upper_bound(items.begin(), items.end(), item) - items.begin());
      items.insert(items.begin() + at, std::move(item));
      // Keeps the same item selected when one goes in at or above it; -1 stays -1, as `at` is
      // never negative.
      if (selected >= at) ++selected;
      return at;
    }
    case ListOp::Delete:
      if (!valid) return -1;
      items.erase(items.begin() + index);
      if (selected == index) selected = -1;
      else if (selected > index) --selected;
      top = std::min(top, std::max(Count() - 1, 0));
      return Count();
    case ListOp::Reset:
      items.clear();
      selected = -1;
      top = 0;
      return 0;
    case ListOp::SetSelection:
      selected = valid ? index : -1;
      return valid ? index : -1;
    case ListOp::GetSelection: return selected;
    case ListOp::GetText: {
      auto* out = reinterpret_cast<std::string*>(lParam);
      if (!valid || !out) return -1;
      *out = items[static_cast<std::size_t>(index)];
      return static_cast<LRESULT>(out->size());
    }
    case ListOp::GetTextLength: return valid ? static_cast<LRESULT>(items[static_cast<std::size_t>(index)].size()) : -1;
    case ListOp::Count: return Count();
  }
  return -1;
}

void ItemList::ShowItem(int index, int visible) {
  if (index < 0) return;
  if (index < top) top = index;
  // Scrolls just far enough to make `index` the last line: index 7 with 5 visible lines and top 0
  // gives top 3.
  if (visible > 0 && index >= top + visible) top = index - visible + 1;
}

void PaintListItems(HDC dc, RECT area, const ItemList& list, int itemHeight, bool focusBox, HWND ownerDrawn) {
  SetBkMode(dc, TRANSPARENT);
  const COLORREF text = GetTextColor(dc);
  for (int i = list.top, y = area.top; i < list.Count() && y < area.bottom; ++i, y += itemHeight) {
    RECT line{area.left, y, area.right, y + itemHeight};
    const bool selected = i == list.selected;
    if (ownerDrawn) {
      DrawOwnedItem(ownerDrawn, dc, line, i, (selected ? ODS_SELECTED : 0) | (selected && focusBox ? ODS_FOCUS : 0));
      continue;
    }
    if (selected) FillRect(dc, &line, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
    RECT label{line.left + 2, line.top, line.right, line.bottom};
    DrawText(dc, list.items[static_cast<std::size_t>(i)], &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (selected && focusBox) DrawFocusRect(dc, &line);
  }
  SetTextColor(dc, text);
}

}  // namespace w16
