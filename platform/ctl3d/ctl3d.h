#pragma once
// CTL3D: the gray, bevelled 3D look for a program's dialogs and message boxes. Without a
// registration everything keeps the flat look.

#include "platform/gdi/gdi.h"
#include "platform/user/handles.h"

namespace w16 {

constexpr WORD CTL3D_ALL = 0xFFFF;

// The program is registered (a count: each Register needs its Unregister). TRUE.
BOOL Ctl3dRegister(HINSTANCE instance);
// Every dialog and message box made from now on gets the 3D look. FALSE when the program
// is not registered.
BOOL Ctl3dAutoSubclass(HINSTANCE instance);
// The dialog's controls (all of them with CTL3D_ALL) get the 3D look now.
BOOL Ctl3dSubclassDlg(HWND dialog, WORD types);
// The system colours changed: every window is painted again in the new ones. TRUE.
BOOL Ctl3dColorChange();
// For WM_CTLCOLOR: the gray brush (and the DC's colours) for dialogs, texts and buttons
// of the 3D look; null for edits, lists, another message, or when not registered.
HBRUSH Ctl3dCtlColorEx(UINT message, WPARAM wParam, LPARAM lParam);
// Ends a registration; with the last one, new dialogs get the flat look again.
BOOL Ctl3dUnregister(HINSTANCE instance);

}  // namespace w16
