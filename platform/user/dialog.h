#pragma once
// Dialogs from templates: modeless and modal, the dialog procedure's defaults, dialog item
// texts and messages, and the dialog keyboard (IsDialogMessage).

#include <string>

#include "platform/user/message_queue.h"
#include "platform/user/resources.h"
#include "platform/user/window.h"

namespace w16 {

constexpr int DLGWINDOWEXTRA = 30;
constexpr int DWL_MSGRESULT = 0;

// A modeless dialog from the program's template `templateId`, owned by `parent`'s
// top-level window. Null when there is no such template or a window cannot be made.
HWND CreateDialog(HINSTANCE instance, int templateId, HWND parent, DLGPROC proc, LPARAM param = 0);
HWND CreateDialogIndirect(HINSTANCE instance, const DialogTemplate& dialog, HWND parent, DLGPROC proc,
                          LPARAM param = 0);
// Runs the dialog modally (its owner disabled meanwhile) and returns what EndDialog was
// given; -1 when the dialog cannot be made.
int DialogBox(HINSTANCE instance, int templateId, HWND parent, DLGPROC proc, LPARAM param = 0);
int DialogBoxIndirect(HINSTANCE instance, const DialogTemplate& dialog, HWND parent, DLGPROC proc,
                      LPARAM param = 0);
// Ends a modal run with `result`; a modeless dialog is hidden.
BOOL EndDialog(HWND dialog, int result);

// The dialog class's window procedure: the dialog procedure first; what it leaves (answers
// 0 to) gets DefDialogProcessing. A handled message's answer is DWL_MSGRESULT's, except
// WM_CTLCOLOR's, which is what the dialog procedure returned.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The platform dialog's own handling of a message, without the dialog procedure.
LRESULT DefDialogProcessing(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Handles the dialog keys of a message meant for the dialog or one of its controls and
// dispatches the message; FALSE when the message is for another window.
BOOL IsDialogMessage(HWND dialog, MSG* msg);

// GetDlgItemText gives at most size - 1 characters.
std::string GetDlgItemText(HWND dialog, int id, int size);
BOOL SetDlgItemText(HWND dialog, int id, const std::string& text);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
// For the messages that carry a text (CB_ADDSTRING, LB_ADDSTRING, ...).
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, const std::string& text);

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Dialog units of the dialog's font to pixels.
BOOL MapDialogRect(HWND dialog, RECT* rc);

}  // namespace w16
