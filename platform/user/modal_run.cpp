/*
 * Runs nested message loops for modal windows. DialogBox finds a template, DialogBoxIndirect
 * creates the dialog hidden, and RunModalDialog shows it and loops until EndDialog has marked its
 * state as ended.
 */
#include "platform/user/modal_run.h"

#include "platform/user/dialog.h"
#include "platform/user/dialog_state.h"

namespace w16 {

void RunModalLoop(HWND window, const std::function<bool()>& done) {
  MSG msg;
  while (IsWindow(window) && !done()) {
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      // GetMessage has already taken the quit, so without this the outer loop would never see it.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (!IsDialogMessage(window, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
}

int RunModalDialog(HWND dialog) {
  const HWND owner = GetWindow(dialog, GW_OWNER);
  // The owner takes no input while the dialog runs.
  const bool disabled = owner && !EnableWindow(owner, FALSE);
  DialogState* s = FindDialogState(dialog);
  if (s) s->modal = true;
  // A dialog ended while it was being created is never shown.
  if (s && !s->ended) ShowWindow(dialog, SW_SHOWNORMAL);
  RunModalLoop(dialog, [dialog] {
    // Looked up afresh each time, since a handler may have destroyed the dialog.
    DialogState* state = FindDialogState(dialog);
    return !state || state->ended;
  });
  s = FindDialogState(dialog);
  const int result = s ? s->result : 0;
  // Enabled again before the dialog goes, so that activation returns to the owner.
  if (disabled && IsWindow(owner)) EnableWindow(owner, TRUE);
  DestroyWindow(dialog);
  return result;
}

int DialogBoxIndirect(HINSTANCE instance, const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM param) {
  DialogTemplate hidden = t;
  hidden.style &= ~WS_VISIBLE;
  HWND dialog = CreateDialogIndirect(instance, hidden, parent, std::move(proc), param);
  return dialog ? RunModalDialog(dialog) : -1;
}

int DialogBox(HINSTANCE instance, int templateId, HWND parent, DLGPROC proc, LPARAM param) {
  const DialogTemplate* t = FindDialogTemplate(templateId);
  return t ? DialogBoxIndirect(instance, *t, parent, std::move(proc), param) : -1;
}

BOOL EndDialog(HWND dialog, int result) {
  DialogState* s = FindDialogState(dialog);
  if (!s) return FALSE;
  s->ended = true;
  s->result = result;
  // A modal dialog is left to RunModalDialog, which destroys it after its loop.
  if (!s->modal) ShowWindow(dialog, SW_HIDE);
  return TRUE;
}

}  // namespace w16
