#pragma once
// The table behind pen, brush and font handles. A handle is a number standing for an entry,
// so a stale or made-up handle is found missing instead of being followed.

#include <memory>
#include <variant>

#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi.h"

namespace w16 {

struct PenObject {
  int style = PS_SOLID;
  COLORREF color = RGB(0, 0, 0);
};

struct BrushObject {
  COLORREF color = RGB(255, 255, 255);
  bool hollow = false;
};

struct FontObject {
  std::shared_ptr<FontFace> face;  // null when no font file could be opened
};

using GdiObject = std::variant<PenObject, BrushObject, FontObject>;

// A new handle for the object. Stock objects survive DeleteObject.
HGDIOBJ AddGdiObject(GdiObject object, bool stock = false);
// The object, or nullptr for an unknown handle.
const GdiObject* FindGdiObject(HGDIOBJ handle);
// False for an unknown handle; a stock object stays (and counts as removed).
bool RemoveGdiObject(HGDIOBJ handle);

}  // namespace w16
