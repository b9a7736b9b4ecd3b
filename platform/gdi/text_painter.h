#pragma once
// Glyphs on a DC: the one place where text becomes pixels.

#include <string_view>

#include "platform/gdi/device_context.h"

namespace w16 {

// Width of the text in the DC's font and the font's height.
SIZE MeasureText(DeviceContext& dc, std::string_view text);
// The glyphs' ink in the text colour, the cell's top-left at (x, y), nothing outside
// `limit` (logical; null: the clip only). Returns the width drawn.
int PaintGlyphs(DeviceContext& dc, int x, int y, std::string_view text, const RECT* limit);

}  // namespace w16
