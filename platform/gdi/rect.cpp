/*
 * Does half-open rectangle arithmetic in place or into a result the caller supplies. IsRectEmpty
 * holds the one definition of emptiness, which the intersection and union use to bring an empty
 * result to all zeros.
 */
#include "platform/gdi/rect.h"

#include <algorithm>

namespace w16 {

BOOL SetRect(RECT* rc, int left, int top, int right, int bottom) {
  if (!rc) return 0;
  *rc = RECT{left, top, right, bottom};
  return 1;
}

BOOL SetRectEmpty(RECT* rc) { return SetRect(rc, 0, 0, 0, 0); }

// Both sides move, so the width changes by 2 * dx. Shrinking too far crosses the edges and leaves
// an empty rectangle: left 10 and right 20 with dx -6 become 16 and 14.
BOOL InflateRect(RECT* rc, int dx, int dy) {
  if (!rc) return 0;
  rc->left -= dx;
  rc->top -= dy;
  rc->right += dx;
  rc->bottom += dy;
  return 1;
}

BOOL OffsetRect(RECT* rc, int dx, int dy) {
  if (!rc) return 0;
  rc->left += dx;
  rc->right += dx;
  rc->top += dy;
  rc->bottom += dy;
  return 1;
}

// A null pointer counts as empty.
BOOL IsRectEmpty(const RECT* rc) { return !rc || rc->right <= rc->left || rc->bottom <= rc->top; }

BOOL IntersectRect(RECT* result, const RECT* a, const RECT* b) {
  if (!result || !a || !b) return 0;
  // Worked out in a local first, so result may be the same rectangle as a or b, as the text code
  // passes it.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    SetRectEmpty(result);
    return 0;
  }
  *result = r;
  return 1;
}

BOOL UnionRect(RECT* result, const RECT* a, const RECT* b) {
  if (!result || !a || !b) return 0;
  if (IsRectEmpty(a)) {
    *result = *b;
  } else if (IsRectEmpty(b)) {
    *result = *a;
  } else {
    *result = RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                   std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
  }
  // True only when both inputs were empty, as the copied one may still hold odd coordinates.
  if (IsRectEmpty(result)) {
    SetRectEmpty(result);
    return 0;
  }
  return 1;
}

BOOL PtInRect(const RECT* rc, POINT pt) {
  return rc && pt.x >= rc->left && pt.x < rc->right && pt.y >= rc->top && pt.y < rc->bottom;
}

BOOL EqualRect(const RECT* a, const RECT* b) { return a && b && *a == *b; }

}  // namespace w16
