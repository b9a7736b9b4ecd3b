#pragma once
// Spacing between neighbouring glyphs. Hinted outline glyphs at dialog sizes often reach the
// edge of their advance, so two of them can touch ("lo", "IJ", "P\"), which the screen fonts
// of the platform never did: they left a blank column after every glyph. Where two glyphs
// would touch, the second moves one pixel right; elsewhere the advances stay as they are.

#include "platform/gdi/font_face.h"

namespace w16 {

// Whether `right`, drawn `advance` pixels after `left`, would touch it: ink side by side,
// overlapping, or corner to corner.
bool GlyphsTouch(const Glyph& left, int advance, const Glyph& right);

}  // namespace w16
