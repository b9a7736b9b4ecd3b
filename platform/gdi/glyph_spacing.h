#pragma once
// Spacing between neighbouring glyphs. Hinted outline glyphs at dialog sizes often reach the
// edge of their advance, so two of them can touch ("lo", "IJ", "P\"), which the screen fonts
// of the platform never did: they left a blank column after every glyph. Where two glyphs
// would touch, the second moves right just far enough to stand apart (one pixel for glyphs
// side by side; more where a descender hooks back under its neighbour, as the j of a
// hand-drawn strike does under a Q); elsewhere the advances stay as they are.

#include "platform/gdi/font_face.h"

namespace w16 {

// The pixels to add to `advance` so that `right`, drawn after `left`, touches it nowhere
// (ink side by side, overlapping, or corner to corner); 0 when they already stand apart.
int PairGap(const Glyph& left, int advance, const Glyph& right);

}  // namespace w16
