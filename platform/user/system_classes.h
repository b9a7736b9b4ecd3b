#pragma once
// The classes the platform provides: buttons, edits, statics, list and combo boxes, the
// dialog class and the popup menu (internal).

#include <string>

#include "platform/user/window.h"

namespace w16 {

inline const std::string kDialogClass = "#32770";
inline const std::string kMenuClass = "#32768";

void RegisterSystemClasses();
const WNDCLASS* FindClass(const std::string& name);
// Buttons, statics, edits, list and combo boxes: the controls the platform draws itself.
bool IsSystemControlClass(const std::string& registeredName);

LRESULT ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ComboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT PopupMenuProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DefDlgProc(HWND, UINT, WPARAM, LPARAM);

}  // namespace w16
