#pragma once
// The state of a single-line edit control (internal). The text itself is the window's.

#include <string>

#include "platform/user/controls.h"

namespace w16 {

struct EditState : ControlState {
  std::size_t caret = 0;
  std::size_t anchor = 0;     // the other end of the selection
  std::size_t firstShown = 0;  // first character shown (scrolled with ES_AUTOHSCROLL)
  std::size_t limit = 30000;
  bool tracking = false;
};

void PaintEdit(HWND hwnd, const EditState& state);
// The text area inside the client area, leaving the platform's small margins.
RECT EditTextArea(HWND hwnd);

}  // namespace w16
