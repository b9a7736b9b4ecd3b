#pragma once
// The sixteen colours of the VGA screen the platform's look was drawn for. Inverting a pixel
// there flips its palette index, so inverted ink is always one of the sixteen (light grey
// becomes dark grey, highlight blue becomes yellow), never an off-palette shade.

#include <cstdint>

#include "platform/gdi/types.h"

namespace w16 {

// The palette entry nearest to `color`.
COLORREF NearestPaletteColor(COLORREF color);
// The colour a pixel of `color` shows after an inversion on the sixteen-colour screen.
COLORREF InvertedPaletteColor(COLORREF color);

}  // namespace w16
