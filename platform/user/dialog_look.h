#pragma once
// The 3D look of dialogs and their controls (set through CTL3D): gray faces and bevelled
// edges instead of the flat white look.

#include "platform/user/handles.h"

namespace w16 {

// Every dialog and message box made from now on gets the 3D look.
void SetAutomaticDialogLook3D(bool on);
bool AutomaticDialogLook3D();
// The dialog and all its controls get (or lose) the 3D look.
void SetDialogLook3D(HWND dialog, bool on);
bool HasLook3D(HWND hwnd);

}  // namespace w16
