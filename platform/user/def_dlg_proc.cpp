// The defaults of a dialog window: its procedure's answers, background, focus keeping,
// default button and closing.

#include "platform/user/dialog_look.h"
#include "platform/user/dialog_state.h"
#include "platform/user/message_box.h"
#include "platform/user/painting.h"
#include "platform/user/window_data.h"

namespace w16 {

namespace {

// The background comes from WM_CTLCOLOR, so that CTL3D and dialog procedures can colour it.
LRESULT EraseBackground(HWND dialog, HDC dc) {
  // The dialog sends the message to itself, so its dialog procedure gets the first chance to
  // choose the brush; a null answer falls back to the window colour.
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessage(dialog, WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc), MAKELPARAM(dialog.value, CTLCOLOR_DLG)));
  if (!brush) brush = GetSysColorBrush(COLOR_WINDOW);
  RECT rc;
  GetClientRect(dialog, &rc);
  FillRect(dc, &rc, brush);
  // The rings go on after the fill, which would otherwise cover them.
  if (HasLook3D(dialog)) PaintLook3DRings(dialog, dc);
  return 1;
}

bool IsDescendantOrSelf(HWND dialog, HWND h) { return h == dialog || IsChild(dialog, h); }

void RestoreFocus(HWND dialog, DialogState& s) {
  // The saved control may have been destroyed since, so it counts only while it is still a window
  // inside this dialog; otherwise the first tab stop is taken. A disabled target leaves the focus
  // where it is.
  HWND target = IsWindow(s.savedFocus) && IsChild(dialog, s.savedFocus) ? s.savedFocus
                                                                         : GetNextDlgTabItem(dialog, nullptr, FALSE);
  if (target && IsWindowEnabled(target)) SetFocus(target);
}

// The default button: DM_SETDEFID's, else the first default push button of the template.
WORD DefaultId(HWND dialog, const DialogState& s) {
  // Once defaultKnown is set, an id of 0 means that there is no default button, and the children
  // are not asked again.
  if (s.defaultId || s.defaultKnown) return static_cast<WORD>(s.defaultId);
  Window* w = FindWindowData(dialog);
  for (HWND c : w->children)
    if (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) return static_cast<WORD>(GetDlgCtrlID(c));
  return 0;
}

LRESULT DialogDefault(HWND dialog, DialogState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: return EraseBackground(dialog, reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLOR:
      if (HasLook3D(dialog))
        if (HBRUSH b = Look3DControlColors(reinterpret_cast<HDC>(wParam), HIWORD(static_cast<DWORD>(lParam))))
          return reinterpret_cast<LRESULT>(b);
      return DefWindowProc(dialog, message, wParam, lParam);
    case WM_ACTIVATE:
      if (LOWORD(static_cast<DWORD>(wParam)) == WA_INACTIVE) {
        // The focus is saved only when it lies inside the dialog, so an earlier saved control
        // survives a deactivation that finds the focus elsewhere.
        if (IsChild(dialog, GetFocus())) s.savedFocus = GetFocus();
      } else {
        RestoreFocus(dialog, s);
      }
      return 0;
    case WM_SETFOCUS: RestoreFocus(dialog, s); return 0;
    case WM_CLOSE: {
      // Closing is Cancel, unless a Cancel button is there and disabled.
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      // The command is posted, so the dialog procedure handles it after WM_CLOSE has returned.
      // Nothing is destroyed here.
      if (!cancel || IsWindowEnabled(cancel))
        PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel.value, BN_CLICKED));
      return 0;
    }
    case DM_GETDEFID: {
      WORD id = DefaultId(dialog, s);
      return id ? MAKELPARAM(id, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID: s.defaultId = static_cast<int>(wParam); return TRUE;
    case WM_NEXTDLGCTL: {
      // The low word of lParam decides how wParam is read: nonzero makes it a control handle, zero
      // makes it a direction, where a nonzero wParam means the previous tab stop.
      HWND target = LOWORD(static_cast<DWORD>(lParam)) ? HWND(static_cast<std::uint16_t>(wParam))
                                                       : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
      if (IsDescendantOrSelf(dialog, target)) FocusDialogControl(target);
      return 0;
    }
    default: return DefWindowProc(dialog, message, wParam, lParam);
  }
}

}  // namespace

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* s = FindDialogState(dialog);
  if (!s) return DefWindowProc(dialog, message, wParam, lParam);
  if (s->proc) {
    DLGPROC proc = s->proc;  // the procedure may end and destroy the dialog
    // Cleared before each call, so that a procedure which handles the message without setting a
    // result answers 0 and not the value left by an earlier message.
    SetWindowLong(dialog, DWL_MSGRESULT, 0);
    if (LRESULT handled = proc(dialog, message, wParam, lParam)) {
      if (message == WM_CTLCOLOR) return handled;
      return GetWindowLong(dialog, DWL_MSGRESULT);
    }
  }
  return DefDialogProcessing(dialog, message, wParam, lParam);
}

LRESULT DefDialogProcessing(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // The state is looked up again because the dialog procedure may have destroyed the dialog, which
  // would leave the caller's earlier pointer dangling.
  DialogState* s = FindDialogState(dialog);
  if (!s) return DefWindowProc(dialog, message, wParam, lParam);
  return DialogDefault(dialog, *s, message, wParam, lParam);
}

}  // namespace w16
