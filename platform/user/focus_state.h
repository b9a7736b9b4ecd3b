#pragma once
// Bookkeeping of focus and activation when windows go (internal).

#include "platform/user/handles.h"

namespace w16 {

// The window is going: it loses the focus and, when active, hands activation on to its
// owner or another visible, enabled top-level window.
void ForgetFocusAndActivation(HWND hwnd);
// Activates the best remaining top-level window other than `leaving`.
void ActivateAnother(HWND leaving);

}  // namespace w16
