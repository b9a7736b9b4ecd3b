#pragma once
// Measuring text in a font without a window to draw on (internal).

#include <string_view>

#include "platform/gdi/gdi.h"

namespace w16 {

SIZE MeasureText(HFONT font, std::string_view text);
// Height of a line of the font and its average character width.
SIZE FontCell(HFONT font);

}  // namespace w16
