/*
 * Works out from a window's style and rectangle where its frame, caption, boxes, scroll bar and
 * client area lie. NonClientInsets gives the frame widths that ClientArea takes off, and the three
 * caption boxes are cut from CaptionBar. These rectangles are window-relative; SurfaceOffset adds
 * up the positions through the chain of parents instead.
 */
#include "platform/user/frame_metrics.h"

#include "platform/display/display.h"

namespace w16 {

// WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set; a plain border is no
// caption.
bool HasCaption(STYLE style) { return (style & WS_CAPTION) == WS_CAPTION; }

bool HasDialogFrame(STYLE style, STYLE exStyle) {
  if (style & WS_CHILD) return false;
  return (style & DS_MODALFRAME) || (exStyle & WS_EX_DLGMODALFRAME) ||
         (style & WS_CAPTION) == WS_DLGFRAME || HasCaption(style);
}

RECT NonClientInsets(STYLE style) {
  int side = 0;
  if (HasDialogFrame(style, 0)) side = kDialogFrame;
  else if (style & WS_THICKFRAME) side = kDialogFrame;
  else if (style & WS_BORDER) side = kBorder;
  RECT in{side, side, side, side};
  // The extra 1 is the line below the caption: a captioned top-level window gets 4 + 19 + 1 = 24
  // on top.
  if (HasCaption(style) && !(style & WS_CHILD)) in.top += kCaptionHeight + 1;
  // The bar shares one pixel with the frame: with a border of 1, the right inset is 1 + 17 - 1 =
  // 17.
  if (style & WS_VSCROLL) in.right += kScrollBarWidth - (side ? 1 : 0);
  return in;
}

RECT ClientArea(const Window& w) {
  // NonClientInsets sees no extended style, so a modal frame asked for there is passed on as
  // DS_MODALFRAME.
  const RECT in = NonClientInsets(w.style | ((w.exStyle & WS_EX_DLGMODALFRAME) ? DS_MODALFRAME : 0));
  const int width = w.rect.right - w.rect.left, height = w.rect.bottom - w.rect.top;
  RECT rc{in.left, in.top, width - in.right, height - in.bottom};
  // A window smaller than its frame gets an empty client area, not an inverted one.
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  return rc;
}

RECT CaptionBar(const Window& w) {
  if (!HasCaption(w.style) || w.IsChild()) return {};
  const int width = w.rect.right - w.rect.left;
  return {kDialogFrame, kDialogFrame, width - kDialogFrame, kDialogFrame + kCaptionHeight};
}

RECT SystemMenuBox(const Window& w) {
  RECT bar = CaptionBar(w);
  if (bar.right <= bar.left || !(w.style & WS_SYSMENU)) return {};
  return {bar.left, bar.top, bar.left + kSizeBox + 1, bar.bottom};
}

RECT MaximizeBox(const Window& w) {
  RECT bar = CaptionBar(w);
  if (bar.right <= bar.left || !(w.style & WS_MAXIMIZEBOX)) return {};
  return {bar.right - kSizeBox - 1, bar.top, bar.right, bar.bottom};
}

RECT MinimizeBox(const Window& w) {
  RECT bar = CaptionBar(w);
  if (bar.right <= bar.left || !(w.style & WS_MINIMIZEBOX)) return {};
  // In a window 200 wide the bar ends at 196: the maximize box takes 177 to 196 and the minimize
  // box 158 to 177, or 177 to 196 when it is alone.
  if (RECT max = MaximizeBox(w); !IsRectEmpty(&max)) bar.right = max.left;
  return {bar.right - kSizeBox - 1, bar.top, bar.right, bar.bottom};
}

RECT VerticalScrollBar(const Window& w) {
  if (!(w.style & WS_VSCROLL)) return {};
  RECT client = ClientArea(w);
  const int height = w.rect.bottom - w.rect.top;
  const int top = (w.style & WS_BORDER) ? 0 : client.top;
  const int bottom = (w.style & WS_BORDER) ? height : client.bottom;
  return {client.right, top, client.right + kScrollBarWidth, bottom};
}

// A top-level window is the origin, so its own position is not added. A child at (10,10) in a
// captioned one, whose client area starts at (4,24), lies at (14,34).
POINT SurfaceOffset(const Window& w) {
  if (!w.parent) return {0, 0};
  const Window* parent = FindWindowData(w.parent);
  if (!parent) return {0, 0};
  POINT p = SurfaceOffset(*parent);
  RECT client = ClientArea(*parent);
  return {p.x + client.left + w.rect.left, p.y + client.top + w.rect.top};
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: case SM_CXFULLSCREEN: return Display().ScreenSize().cx;
    case SM_CYSCREEN: return Display().ScreenSize().cy;
    case SM_CYFULLSCREEN: return Display().ScreenSize().cy - kCaptionHeight - 1;
    case SM_CXVSCROLL: case SM_CYHSCROLL: return kScrollBarWidth;
    case SM_CYCAPTION: return kCaptionHeight + 1;
    case SM_CXBORDER: case SM_CYBORDER: return kBorder;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: case SM_CXFRAME: case SM_CYFRAME: return kDialogFrame;
    case SM_CXICON: case SM_CYICON: return 32;
    case SM_CYMENU: return 18;
    case SM_CXSIZE: case SM_CYSIZE: return kSizeBox;
    default: return 0;
  }
}

}  // namespace w16
