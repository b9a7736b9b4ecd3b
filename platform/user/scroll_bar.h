#pragma once
// The vertical scroll bar that a WS_VSCROLL window (the list box) carries in its frame.

#include "platform/gdi/gdi.h"
#include "platform/user/handles.h"

namespace w16 {

constexpr int SB_VERT = 1;
constexpr int SB_LINEUP = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr UINT WM_VSCROLL = 0x0115;

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw);

constexpr UINT ESB_ENABLE_BOTH = 0x0000;
constexpr UINT ESB_DISABLE_BOTH = 0x0003;
// Shows or hides the window's bar; the client area grows or shrinks by its width.
void ShowScrollBar(HWND hwnd, int bar, BOOL show);
// A disabled bar stays in place, drawn grey without a thumb.
BOOL EnableScrollBar(HWND hwnd, int bar, UINT arrows);

struct Window;
void PaintVerticalScrollBar(HDC dc, const Window& w);

}  // namespace w16
