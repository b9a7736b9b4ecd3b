// Pens, brushes and the stock objects; selecting and deleting any GDI object.

#include <array>

#include "platform/gdi/device_context.h"
#include "platform/gdi/fonts.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"

namespace w16 {

HPEN CreatePen(int style, int /*width*/, COLORREF color) {
  // The width is ignored, and any style other than these three becomes a solid pen.
  if (style != PS_SOLID && style != PS_DOT && style != PS_NULL) style = PS_SOLID;
  return static_cast<HPEN>(AddGdiObject(PenObject{style, color}));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  return static_cast<HBRUSH>(AddGdiObject(BrushObject{color, false}));
}

HGDIOBJ GetStockObject(int index) {
  // The position in the array is the stock index, so the order must not change: 0 is the white
  // brush, 5 the hollow one, 8 the null pen. The objects are made once, at the first call, and
  // later calls return the same handles.
  static const std::array<HGDIOBJ, 9> shapes = {
      AddGdiObject(BrushObject{RGB(255, 255, 255)}, true),
      AddGdiObject(BrushObject{RGB(192, 192, 192)}, true),
      AddGdiObject(BrushObject{RGB(128, 128, 128)}, true),
      AddGdiObject(BrushObject{RGB(64, 64, 64)}, true),
      AddGdiObject(BrushObject{RGB(0, 0, 0)}, true),
      AddGdiObject(BrushObject{RGB(0, 0, 0), true}, true),
      AddGdiObject(PenObject{PS_SOLID, RGB(255, 255, 255)}, true),
      AddGdiObject(PenObject{PS_SOLID, RGB(0, 0, 0)}, true),
      AddGdiObject(PenObject{PS_NULL, RGB(0, 0, 0)}, true),
  };
  if (index >= 0 && index < static_cast<int>(shapes.size())) return shapes[index];
  switch (index) {
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
      return GetSystemFont();
    case ANSI_VAR_FONT:
      return GetDialogFont();
    default:
      return nullptr;
  }
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
  DeviceContext* dc = FindDC(handle);
  const GdiObject* found = FindGdiObject(object);
  // Both lookups are checked before anything changes, so a bad handle leaves the DC as it was.
  if (!dc || !found) return nullptr;
  HGDIOBJ previous = nullptr;
  // The kind of object decides which slot of the DC is replaced. The DC keeps the handle, to
  // return at the next selection of that kind, and a copy of the object, which the drawing code
  // reads.
  if (const auto* pen = std::get_if<PenObject>(found)) {
    previous = dc->penHandle;
    dc->penHandle = object;
    dc->pen = *pen;
  } else if (const auto* brush = std::get_if<BrushObject>(found)) {
    previous = dc->brushHandle;
    dc->brushHandle = object;
    dc->brush = *brush;
  } else {
    previous = dc->fontHandle;
    dc->fontHandle = object;
    // std::get throws for a different alternative, so a new kind of GdiObject needs its own branch
    // before this one.
    dc->font = std::get<FontObject>(*found);
  }
  return previous;
}

BOOL DeleteObject(HGDIOBJ object) { return RemoveGdiObject(object) ? 1 : 0; }

}  // namespace w16
