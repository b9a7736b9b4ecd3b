// Dialog item texts and messages.

#include "platform/user/dialog.h"

namespace w16 {

std::string GetDlgItemText(HWND dialog, int id, int size) {
  return GetWindowText(GetDlgItem(dialog, id), size);
}

BOOL SetDlgItemText(HWND dialog, int id, const std::string& text) {
  return SetWindowText(GetDlgItem(dialog, id), text);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  // A missing item answers 0, which the caller cannot tell from a 0 given by the control.
  return item ? SendMessage(item, message, wParam, lParam) : 0;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, const std::string& text) {
  // The text goes by address, and SendMessage returns only once the message is handled, so a
  // temporary string lives through the call.
  return SendDlgItemMessage(dialog, id, message, wParam, TextParam(&text));
}

}  // namespace w16
