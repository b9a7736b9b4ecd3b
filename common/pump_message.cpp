/*
 * Offers the message to the active window's dialog handling and dispatches it only if that
 * declines.
 */
#include "common/pump_message.h"

#include "platform/user/dialog.h"

void PumpMessage() {
  w16::MSG msg;
  if (!w16::PeekMessage(&msg, nullptr, 0, 0, w16::PM_REMOVE)) return;
  if (!w16::IsDialogMessage(w16::GetActiveWindow(), &msg)) {
    w16::TranslateMessage(&msg);
    w16::DispatchMessage(&msg);
  }
}
