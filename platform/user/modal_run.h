#pragma once
// The loop of a modal window (internal): messages go through IsDialogMessage of the window
// until `done` says so or the window is gone; a WM_QUIT ends it and is posted again for
// the loop outside.

#include <functional>

#include "platform/user/handles.h"

namespace w16 {

void RunModalLoop(HWND window, const std::function<bool()>& done);
// Shows a dialog made hidden, runs it modally with its owner disabled, destroys it and
// returns what EndDialog was given.
int RunModalDialog(HWND dialog);

}  // namespace w16
