#pragma once
// Which window paints next, and showing painted surfaces (internal to platform/user).

#include "platform/user/window_data.h"

namespace w16 {

// A visible window (within `filter`, when given) that has something to paint: parents
// before their children. Null when none has.
HWND WindowToPaint(HWND filter);
// Forgets what the window had to paint (after a WM_PAINT that did not validate).
void ValidateWindow(HWND hwnd);
// Hands every surface that was drawn on since it was last shown to the display.
void PresentChangedSurfaces();
// The same, after a piece of work, paced (present_pacer.h): what is held back goes with a
// later call or when the program is idle.
void PresentPaced();
// After a message was handled or a top-level window painted: presents what was painted, and
// when nothing waits to be handled or painted, gives the busy hook its moment (the queue
// keeps it; see SetBusyHook).
void WorkCheckpoint();
// Paints the window's frame now when it waits to be painted and the window is shown.
void PaintFrameNow(HWND hwnd);
// True when the window and all its parents are visible.
bool IsShown(const Window& w);
// Marks the window's frame and whole client area (and its children's) for painting.
void InvalidateWhole(Window& w);

}  // namespace w16
