/*
 * Draws nested one-pixel frames, each one pixel further in; rc is a copy, so the caller's
 * rectangle stays unchanged.
 */
#include "platform/user/bevel.h"

#include "platform/user/painting.h"

namespace w16 {

void PaintBevel(HDC dc, RECT rc, bool sunken, int depth) {
  HBRUSH light = GetSysColorBrush(sunken ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
  HBRUSH dark = GetSysColorBrush(sunken ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
  for (int i = 0; i < depth; ++i) {
    // The light strips stop a pixel short, which leaves the top right and bottom left corners to
    // the dark ones.
    RECT top{rc.left, rc.top, rc.right - 1, rc.top + 1};
    RECT left{rc.left, rc.top, rc.left + 1, rc.bottom - 1};
    RECT bottom{rc.left, rc.bottom - 1, rc.right, rc.bottom};
    RECT right{rc.right - 1, rc.top, rc.right, rc.bottom};
    FillRect(dc, &top, light);
    FillRect(dc, &left, light);
    FillRect(dc, &bottom, dark);
    FillRect(dc, &right, dark);
    InflateRect(&rc, -1, -1);
  }
}

}  // namespace w16
