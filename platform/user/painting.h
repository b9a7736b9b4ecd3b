#pragma once
// Painting: update regions (kept as rectangles), WM_PAINT, and device contexts on the
// window's part of its top-level window's surface.

#include "platform/gdi/gdi.h"
#include "platform/gdi/sys_colors.h"
#include "platform/user/handles.h"

namespace w16 {

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE;  // TRUE when the background still has to be erased
  RECT rcPaint;
};

// Adds the client rectangle (null: the whole client area) to the window's update area; with
// `erase` the background is erased at BeginPaint. Children within are repainted too.
BOOL InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rc);
// Paints the window now if it has anything to paint.
BOOL UpdateWindow(HWND hwnd);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
// The client area's DC, and the whole window's (frame included); both freed with ReleaseDC.
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
// A brush of the system colour, owned by w16 (never deleted by the caller).
HBRUSH GetSysColorBrush(int index);

}  // namespace w16
