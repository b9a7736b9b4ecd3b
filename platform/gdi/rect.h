#pragma once
// Rectangle arithmetic with the platform's rules: right and bottom exclusive, a rectangle
// with right <= left or bottom <= top is empty. Null pointers are refused with FALSE.

#include "platform/gdi/types.h"

namespace w16 {

BOOL SetRect(RECT* rc, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rc);
// Grows each side by dx, dy (negative values shrink).
BOOL InflateRect(RECT* rc, int dx, int dy);
BOOL OffsetRect(RECT* rc, int dx, int dy);
// The common part of a and b; FALSE and an empty result when they do not meet.
BOOL IntersectRect(RECT* result, const RECT* a, const RECT* b);
// The smallest rectangle holding both; an empty one does not count.
BOOL UnionRect(RECT* result, const RECT* a, const RECT* b);
BOOL IsRectEmpty(const RECT* rc);
BOOL PtInRect(const RECT* rc, POINT pt);
BOOL EqualRect(const RECT* a, const RECT* b);

}  // namespace w16
