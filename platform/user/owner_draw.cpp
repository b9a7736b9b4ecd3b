/*
 * Tells owner-drawn lists and combo boxes from the others and passes the drawing of one item to
 * the control's parent.
 */
#include "platform/user/owner_draw.h"

#include "platform/user/message_queue.h"
#include "platform/user/messages.h"
#include "platform/user/system_classes.h"
#include "platform/user/window_data.h"

namespace w16 {

bool IsOwnerDrawn(HWND control) {
  const Window* w = FindWindowData(control);
  if (!w) return false;
  // The two styles share their bit.
  return (w->className == "LISTBOX" || w->className == "COMBOBOX") && (w->style & LBS_OWNERDRAWFIXED);
}

void DrawOwnedItem(HWND control, HDC dc, RECT rc, int index, UINT state) {
  const Window* w = FindWindowData(control);
  if (!w) return;
  DRAWITEMSTRUCT item;
  item.CtlType = w->className == "COMBOBOX" ? ODT_COMBOBOX : ODT_LISTBOX;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID(control));
  item.itemID = index;
  item.itemState = state;
  item.hwndItem = control;
  item.hDC = dc;
  item.rcItem = rc;
  // Sent rather than posted: `item` is a local, and the parent must have finished with it and the
  // DC on return.
  SendMessage(w->parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

}  // namespace w16
