#pragma once
// Sizing a window by its sizing frame (WS_THICKFRAME): which edges a point on the frame
// grabs, and the rectangle a drag of those edges gives (internal).

#include "platform/user/window_data.h"

namespace w16 {

// Edge bits; a corner holds two.
constexpr unsigned kEdgeLeft = 1;
constexpr unsigned kEdgeTop = 2;
constexpr unsigned kEdgeRight = 4;
constexpr unsigned kEdgeBottom = 8;

// Whether the window can be sized now: a shown top-level window with a sizing frame that
// is neither minimized nor maximized.
bool CanSizeByFrame(const Window& w);

// The edges a press at the window-relative point grabs: the frame's sides, and its corners
// as far along the frame as a caption box is wide. None (0) off the frame or when the
// window cannot be sized.
unsigned FrameEdgesAt(const Window& w, POINT windowPoint);

// `start` with the grabbed edges moved by (dx, dy); a window never gets smaller than its
// frame, its caption and a caption box on each side, the far edge staying put.
RECT SizedRect(const Window& w, RECT start, unsigned edges, int dx, int dy);

// A drag of the frame by the mouse, from the press to the release. While one is going on
// the pointer belongs to it.
void BeginFrameDrag(HWND hwnd, unsigned edges, POINT screen);
bool FrameDragActive();
void FrameDragTo(POINT screen);
void EndFrameDrag();

}  // namespace w16
