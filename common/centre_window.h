#pragma once
// Window centring that keeps a margin to the screen's edges.

#include "platform/user/window.h"

inline constexpr int kCentreMargin = 10;      // pixels kept free at every screen edge
inline constexpr int kCentreModeOneOffset = 80;  // mode 1: from the main window's corner

// Mode 0: centred on the screen. Mode 1: 80 pixels right of and below the main window's
// top-left corner. Either way kept kCentreMargin from the screen's edges where it fits,
// else at the margin. Other modes leave the window where it is.
void CentreWindow(w16::HWND window, int mode);
