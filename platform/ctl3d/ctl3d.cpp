/*
 * Switches the 3-D look of dialogs on for registered programs; the registrations are counted, and
 * the subclassing and colour calls refuse while the count is zero.
 */
#include "platform/ctl3d/ctl3d.h"

#include "platform/user/dialog_look.h"
#include "platform/user/messages.h"
#include "platform/user/painting.h"
#include "platform/user/window.h"

namespace w16 {

namespace {
int registrations = 0;
}

BOOL Ctl3dRegister(HINSTANCE) {
  ++registrations;
  return TRUE;
}

BOOL Ctl3dAutoSubclass(HINSTANCE) {
  if (registrations == 0) return FALSE;
  SetAutomaticDialogLook3D(true);
  return TRUE;
}

BOOL Ctl3dSubclassDlg(HWND dialog, WORD) {
  if (registrations == 0 || !IsWindow(dialog)) return FALSE;
  SetDialogLook3D(dialog, true);
  return TRUE;
}

BOOL Ctl3dColorChange() {
  // A null window asks for all windows to be repainted.
  InvalidateRect(nullptr, nullptr, TRUE);
  return TRUE;
}

HBRUSH Ctl3dCtlColorEx(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_CTLCOLOR || registrations == 0) return nullptr;
  return Look3DControlColors(reinterpret_cast<HDC>(wParam), HIWORD(static_cast<DWORD>(lParam)));
}

BOOL Ctl3dUnregister(HINSTANCE) {
  if (registrations == 0) return FALSE;
  // Two registrations need two calls here before the automatic look goes off.
  if (--registrations == 0) SetAutomaticDialogLook3D(false);
  return TRUE;
}

}  // namespace w16
