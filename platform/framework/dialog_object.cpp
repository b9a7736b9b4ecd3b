/*
 * Runs a window built from a dialog template, modal or modeless, through the closure that
 * DialogProcedure returns. The closure binds the window at WM_INITDIALOG, offers messages to the
 * bound handlers first, and closes the dialog on an OK or Cancel that no handler took. CloseWindow
 * picks the way to end it from modal_, which Create and Execute set beforehand.
 */
#include "platform/framework/dialog_object.h"

#include "platform/gdi/sys_colors.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"

namespace w16 {

DialogObject::DialogObject(WindowObject* parent, int templateId) : WindowObject(parent, ""), templateId_(templateId) {}

std::string DialogObject::ClassName() const { return ""; }

void DialogObject::GetWindowClass(WNDCLASS& wc) {
  WindowObject::GetWindowClass(wc);
  wc.lpfnWndProc = DefDlgProc;
  wc.cbWndExtra = DLGWINDOWEXTRA;
}

DLGPROC DialogObject::DialogProcedure() {
  return [this](HWND h, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (Dying()) return FALSE;
    // Bound before routing, so that handlers and SetupWindow already find a valid Handle().
    if (message == WM_INITDIALOG) Attach(h);
    if (message == WM_NCDESTROY) {
      if (Handle() == h) WindowDestroyed();
      return 0;
    }
    Message msg{h, message, wParam, lParam, 0};
    if (Route(msg)) {
      // A dialog procedure answers with TRUE or FALSE and leaves the real result in DWL_MSGRESULT;
      // WM_CTLCOLOR is an exception, its brush being the return value itself.
      if (message == WM_CTLCOLOR) return msg.result;
      SetWindowLong(h, DWL_MSGRESULT, static_cast<LONG>(msg.result));
      return TRUE;
    }
    switch (message) {
      case WM_INITDIALOG:
        SetupWindow();
        return TRUE;
      case WM_COMMAND:
        if (msg.Id() == IDOK || msg.Id() == IDCANCEL) {
          CloseWindow(msg.Id());
          return TRUE;
        }
        return FALSE;
      default: return FALSE;
    }
  };
}

bool DialogObject::Create() {
  if (!RegisterClassIfNeeded()) return false;
  // Set before the window exists, since SetupWindow runs during creation and may already call
  // CloseWindow.
  modal_ = false;
  HWND h = CreateDialog(GetProgramInstance(), templateId_, Parent() ? Parent()->Handle() : HWND(), DialogProcedure());
  return h && IsWindow(h);
}

int DialogObject::Execute() {
  if (!RegisterClassIfNeeded()) return -1;
  modal_ = true;
  return DialogBox(GetProgramInstance(), templateId_, Parent() ? Parent()->Handle() : HWND(), DialogProcedure());
}

void DialogObject::CloseWindow(int result) {
  if (!IsWindow(Handle()) || !CanClose()) return;
  if (modal_) EndDialog(Handle(), result);
  else DestroyWindow(Handle());
}

void DialogObject::DefaultProcessing(Message& msg) {
  if (msg.message == WM_COMMAND && (msg.Id() == IDOK || msg.Id() == IDCANCEL)) {
    CloseWindow(msg.Id());
    return;
  }
  msg.result = DefDialogProcessing(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

}  // namespace w16
