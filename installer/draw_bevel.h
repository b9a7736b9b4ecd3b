#pragma once
// The 3D edge painter of the installer's own controls.

#include "platform/gdi/gdi.h"

enum class BevelEdge { Flat = 0, Raised = 1, Sunken = 2 };
enum class BevelFill { LightGray = 1, Caption = 3 };

// A one-pixel edge inside `rc` shrunk by `inset`: light on the top and left and dark on
// the bottom and right when raised, the other way round when sunken, light gray all round
// when flat. With `frame` the shrunk rectangle is first outlined in light gray and filled
// with the fill kind's brush.
void DrawBevel(w16::HDC dc, w16::RECT rc, int inset, BevelEdge edge, bool frame, BevelFill fill);
