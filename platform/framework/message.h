#pragma once
// A message as the framework hands it to handlers, with its answer.

#include "platform/user/handles.h"

namespace w16 {

struct Message {
  HWND hwnd;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  LRESULT result = 0;

  // WM_COMMAND: the command or control id, the notification code and the control.
  WORD Id() const { return static_cast<WORD>(wParam & 0xFFFF); }
  WORD NotifyCode() const { return static_cast<WORD>((lParam >> 16) & 0xFFFF); }
  HWND Control() const { return HWND(static_cast<std::uint16_t>(lParam & 0xFFFF)); }
};

}  // namespace w16
