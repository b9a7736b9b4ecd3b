#pragma once
// The 3D look of dialogs and their controls (set through CTL3D): gray faces and bevelled
// edges instead of the flat white look.

#include "platform/gdi/gdi.h"
#include "platform/user/handles.h"

namespace w16 {

// Every dialog and message box made from now on gets the 3D look.
void SetAutomaticDialogLook3D(bool on);
bool AutomaticDialogLook3D();
// The dialog and all its controls get (or lose) the 3D look.
void SetDialogLook3D(HWND dialog, bool on);
bool HasLook3D(HWND hwnd);
// The colours of the 3D look for a WM_CTLCOLOR of `type`: the gray face behind dialogs,
// texts, icons and buttons (the DC's colours set to match); null for edits and lists,
// which stay in the window colour.
HBRUSH Look3DControlColors(HDC dc, WORD type);
// The sunken ring the 3D look draws round each bordered control of the dialog, on the
// dialog's background just outside the control.
void PaintLook3DRings(HWND dialog, HDC dc);

}  // namespace w16
