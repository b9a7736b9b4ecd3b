#include "platform/user/frame_painter.h"

#include "platform/gdi/fonts.h"
#include "platform/user/bevel.h"
#include "platform/user/frame_metrics.h"
#include "platform/user/painting.h"
#include "platform/user/scroll_bar.h"
#include "platform/user/system_classes.h"

namespace w16 {

namespace {

void Fill(HDC dc, RECT rc, int color) { FillRect(dc, &rc, GetSysColorBrush(color)); }

void Frame(HDC dc, RECT rc, int color) { FrameRect(dc, &rc, GetSysColorBrush(color)); }

// The system menu box: a gray square with the long white bar and its shadow.
void PaintSystemMenuBox(HDC dc, RECT box) {
  Fill(dc, box, COLOR_BTNFACE);
  Fill(dc, RECT{box.right - 1, box.top, box.right, box.bottom}, COLOR_WINDOWFRAME);
  const int w = box.right - box.left - 1, h = box.bottom - box.top;
  RECT bar{box.left + (w - 13) / 2, box.top + (h - 3) / 2, 0, 0};
  bar.right = bar.left + 13;
  bar.bottom = bar.top + 3;
  Fill(dc, RECT{bar.left + 1, bar.top + 1, bar.right + 1, bar.bottom + 1}, COLOR_BTNSHADOW);
  Fill(dc, bar, COLOR_BTNHIGHLIGHT);
  Frame(dc, bar, COLOR_WINDOWFRAME);
}

// A caption button: raised, with a line on its left.
RECT PaintCaptionButton(HDC dc, RECT box) {
  Fill(dc, RECT{box.left, box.top, box.left + 1, box.bottom}, COLOR_WINDOWFRAME);
  RECT face{box.left + 1, box.top, box.right, box.bottom};
  Fill(dc, face, COLOR_BTNFACE);
  PaintBevel(dc, face, false, 1);
  return face;
}

// A small black triangle with its point at (cx, top) going down, or at (cx, top + 3)
// going up.
void PaintTriangle(HDC dc, int cx, int top, bool down) {
  for (int row = 0; row < 4; ++row) {
    const int half = down ? 3 - row : row;
    Fill(dc, RECT{cx - half, top + row, cx + half + 1, top + row + 1}, COLOR_BTNTEXT);
  }
}

// The minimize box: a triangle pointing down.
void PaintMinimizeBox(HDC dc, RECT box) {
  const RECT face = PaintCaptionButton(dc, box);
  PaintTriangle(dc, (face.left + face.right) / 2, (face.top + face.bottom) / 2 - 2, true);
}

// The maximize box: a triangle pointing up; once maximized, the restore box: up and down.
void PaintMaximizeBox(HDC dc, RECT box, bool maximized) {
  const RECT face = PaintCaptionButton(dc, box);
  const int cx = (face.left + face.right) / 2, cy = (face.top + face.bottom) / 2;
  if (!maximized) {
    PaintTriangle(dc, cx, cy - 2, false);
    return;
  }
  PaintTriangle(dc, cx, cy - 5, false);
  PaintTriangle(dc, cx, cy + 1, true);
}

void PaintCaption(HDC dc, const Window& w, bool active) {
  RECT bar = CaptionBar(w);
  Fill(dc, bar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  Fill(dc, RECT{bar.left, bar.bottom, bar.right, bar.bottom + 1}, COLOR_WINDOWFRAME);
  RECT text = bar;
  if (RECT sys = SystemMenuBox(w); !IsRectEmpty(&sys)) {
    PaintSystemMenuBox(dc, sys);
    text.left = sys.right;
  }
  if (RECT max = MaximizeBox(w); !IsRectEmpty(&max)) {
    PaintMaximizeBox(dc, max, w.maximized);
    text.right = max.left;
  }
  if (RECT min = MinimizeBox(w); !IsRectEmpty(&min)) {
    PaintMinimizeBox(dc, min);
    text.right = min.left;
  }
  HGDIOBJ oldFont = SelectObject(dc, GetSystemFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  // A caption too long for its bar shows its beginning, cut at the right end only.
  SIZE size{};
  GetTextExtentPoint(dc, w.text, &size);
  const UINT align = size.cx > text.right - text.left ? DT_LEFT : DT_CENTER;
  DrawText(dc, w.text, &text, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);
}

// The window is active, or its system menu is open: the menu takes the activation, yet the
// window it belongs to keeps its active caption, as on the platform.
bool LooksActive(HWND hwnd) {
  const HWND active = GetActiveWindow();
  if (active == hwnd) return true;
  const Window* menu = FindWindowData(active);
  return menu && menu->className == kMenuClass && (menu->owner == hwnd || menu->parent == hwnd);
}

}  // namespace

void PaintFrame(HWND hwnd) {
  Window* w = FindWindowData(hwnd);
  if (!w) return;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  const RECT whole{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  const bool active = LooksActive(hwnd);
  if (HasDialogFrame(w->style, w->exStyle)) {
    RECT band = whole;
    Frame(dc, band, COLOR_WINDOWFRAME);
    const int color = active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION;
    for (int i = 1; i < kDialogFrame; ++i) {
      InflateRect(&band, -1, -1);
      Frame(dc, band, i == kDialogFrame - 1 ? COLOR_WINDOWFRAME : color);
    }
  } else if (w->IsChild() && (w->style & WS_BORDER) && w->look3d) {
    // The inner half of the 3D look's sunken edge; the dialog draws the outer ring.
    Fill(dc, RECT{0, 0, whole.right, 1}, COLOR_WINDOWFRAME);
    Fill(dc, RECT{0, 0, 1, whole.bottom}, COLOR_WINDOWFRAME);
    Fill(dc, RECT{0, whole.bottom - 1, whole.right, whole.bottom}, COLOR_BTNFACE);
    Fill(dc, RECT{whole.right - 1, 0, whole.right, whole.bottom}, COLOR_BTNFACE);
  } else if ((w->style & WS_BORDER) || (w->style & WS_THICKFRAME)) {
    Frame(dc, whole, COLOR_WINDOWFRAME);
  }
  if (HasCaption(w->style) && !w->IsChild()) PaintCaption(dc, *w, active);
  if (w->style & WS_VSCROLL) PaintVerticalScrollBar(dc, *w);
  ReleaseDC(hwnd, dc);
}

}  // namespace w16
