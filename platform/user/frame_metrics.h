#pragma once
// Where a window's frame, caption and boxes lie, from its style (internal). The sizes are
// those of the platform on a VGA screen.

#include "platform/user/window_data.h"

namespace w16 {

constexpr int kBorder = 1;
constexpr int kDialogFrame = 4;  // a modal frame, its outer black line included
constexpr int kCaptionHeight = 19;  // the caption bar without the line below it
constexpr int kSizeBox = 18;        // system menu and minimize boxes
constexpr int kScrollBarWidth = 17;

// Frame thickness on each side (the caption counted in `top`).
RECT NonClientInsets(STYLE style);
// The client area within the window rectangle, window-relative.
RECT ClientArea(const Window& w);
// Window-relative rectangles of the caption parts; empty when the window has none.
RECT CaptionBar(const Window& w);
RECT SystemMenuBox(const Window& w);
RECT MinimizeBox(const Window& w);
// At the right end of the caption; the minimize box then stands left of it.
RECT MaximizeBox(const Window& w);
// The vertical scroll bar of a WS_VSCROLL window, window-relative.
RECT VerticalScrollBar(const Window& w);

bool HasCaption(STYLE style);
bool HasDialogFrame(STYLE style, STYLE exStyle);

}  // namespace w16
