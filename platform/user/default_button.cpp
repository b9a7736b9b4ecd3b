// The heavy border of the default push button follows the focus: a push button with the
// focus is the one Enter presses, so it wears the border; when the focus leaves the push
// buttons the border goes back to the dialog's default button.

#include "platform/user/dialog_state.h"
#include "platform/user/window_data.h"

namespace w16 {

namespace {

bool IsPushButton(HWND h) {
  return h && (SendMessage(h, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
}

void SetBorder(HWND button, bool heavy) {
  const bool has = (GetWindowLong(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  if (has != heavy) SendMessage(button, BM_SETSTYLE, heavy ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

}  // namespace

void RememberDefaultButton(HWND dialog) {
  DialogState* s = FindDialogState(dialog);
  if (!s || s->defaultId) return;
  const DWORD def = static_cast<DWORD>(SendMessage(dialog, DM_GETDEFID, 0, 0));
  if (HIWORD(def) == DC_HASDEFID) s->defaultId = LOWORD(def);
  s->defaultKnown = true;
}

void MoveDefaultBorder(HWND focus) {
  Window* control = FindWindowData(focus);
  if (!control || !control->parent || !FindDialogState(control->parent)) return;
  const HWND dialog = control->parent;
  HWND wearer = focus;
  if (!IsPushButton(focus)) {
    const DWORD def = static_cast<DWORD>(SendMessage(dialog, DM_GETDEFID, 0, 0));
    wearer = HIWORD(def) == DC_HASDEFID ? GetDlgItem(dialog, LOWORD(def)) : HWND();
  }
  Window* w = FindWindowData(dialog);
  for (HWND c : std::vector<HWND>(w->children))
    if (IsPushButton(c)) SetBorder(c, c == wearer);
}

}  // namespace w16
