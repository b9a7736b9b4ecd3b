#pragma once
// The bevel of buttons and 3D edges: light on the top and left, shadow on the bottom and
// right (the other way round when sunken), `depth` pixels deep, inside `rc`.

#include "platform/gdi/gdi.h"

namespace w16 {

void PaintBevel(HDC dc, RECT rc, bool sunken, int depth);

}  // namespace w16
