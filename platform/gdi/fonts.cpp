/*
 * Turns a face name and size into a font handle and answers metric questions about such handles.
 * FindFontFile picks the file, OpenFace gives the shared FontFace for it, and AddGdiObject stores
 * that in a FontObject behind the returned handle. The dialog and system fonts are built on first
 * use and kept as stock objects. The dialog-unit functions take their scale from a font's glyph
 * advances and cell height.
 */
#include "platform/gdi/fonts.h"

#include <map>
#include <string>
#include <tuple>

#include "platform/gdi/device_context.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/font_lookup.h"
#include "platform/gdi/gdi_objects.h"

namespace w16 {
namespace {

constexpr int kScreenDpi = 96;
constexpr std::string_view kDialogFace = "MS Sans Serif";
constexpr int kDialogPoints = 8;
// The bold system font of a VGA screen is 16 pixels from ascent to descent.
constexpr int kSystemFontHeight = 16;
constexpr int kSmallestSystemEm = 8;

// Faces are shared by every font handle of the same file, size and weight.
std::shared_ptr<FontFace> OpenFace(const FontFile& file, int pixelSize, bool bold) {
  // A failed open is cached too, as a null pointer, so the same file is not tried again. The cache
  // holds its own reference, so a face outlives the handles that use it.
  static std::map<std::tuple<std::string, int, int, bool>, std::shared_ptr<FontFace>> cache;
  auto key = std::make_tuple(file.path, file.index, pixelSize, bold);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  auto face = FontFace::Open(file, pixelSize, bold);
  cache.emplace(key, face);
  return face;
}

// Adding 36, half of 72, rounds to the nearest pixel: 8 points give (768 + 36) / 72 = 11.
int PointsToPixels(int points) { return (points * kScreenDpi + 36) / 72; }

// The product is taken in 64 bits so that it cannot overflow before the division. Half of c moves
// it away from zero, which needs a positive c: -18 / 4 becomes -20 / 4 = -5.
int MulDiv(int a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  const long long half = c / 2;
  return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

const FontObject* FindFont(HFONT font) {
  const GdiObject* object = FindGdiObject(font);
  return object ? std::get_if<FontObject>(object) : nullptr;
}

// Works on a copy, so the face's own metrics keep their unset maximum width. A null face gives all
// zeros, and the callers still report success.
TEXTMETRIC FullMetrics(FontFace* face) {
  if (!face) return {};
  TEXTMETRIC tm = face->Metrics();
  tm.tmMaxCharWidth = face->MaxCharWidth();
  return tm;
}

}  // namespace

HFONT CreatePointFont(std::string_view face, int pointSize, int weight) {
  const bool bold = weight >= 600;
  const int pixels = PointsToPixels(pointSize > 0 ? pointSize : 8);
  return static_cast<HFONT>(AddGdiObject(FontObject{OpenFace(FindFontFile(face, bold, pixels), pixels, bold)}));
}

HFONT GetDialogFont() {
  static const int pixels = PointsToPixels(kDialogPoints);
  static const HFONT font = static_cast<HFONT>(
      AddGdiObject(FontObject{OpenFace(FindFontFile(kDialogFace, false, pixels), pixels, false)}, true));
  return font;
}

HFONT GetSystemFont() {
  static const HFONT font = [] {
    // The largest hand-drawn strike whose cell fits the system font's height.
    for (int em = kSystemFontHeight; em >= kSmallestSystemEm; --em) {
      // This lookup falls back to an outline when no strike has this size, hence the check below.
      const FontFile strike = FindFontFile(kDialogFace, true, em);
      if (!strike.strike) continue;
      auto face = OpenFace(strike, em, true);
      if (face && face->Metrics().tmHeight <= kSystemFontHeight)
        return static_cast<HFONT>(AddGdiObject(FontObject{face}, true));
    }
    // Else the largest outline em whose cell fits; only that size is opened.
    const FontFile file = FindFontFile(kDialogFace, true, 0);
    // An em of 0 still yields a valid handle, but one with a null face.
    const int em = FontFace::LargestEmWithin(file, kSmallestSystemEm, kSystemFontHeight);
    return static_cast<HFONT>(AddGdiObject(FontObject{em ? OpenFace(file, em, true) : nullptr}, true));
  }();
  return font;
}

std::string_view DialogFontFile() {
  static const std::string path = FindFontFile(kDialogFace, false, PointsToPixels(kDialogPoints)).path;
  return path;
}

BOOL GetFontMetrics(HFONT font, TEXTMETRIC* tm) {
  const FontObject* f = FindFont(font);
  if (!f || !tm) return 0;
  *tm = FullMetrics(f->face.get());
  return 1;
}

BOOL GetTextMetrics(HDC handle, TEXTMETRIC* tm) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || !tm) return 0;
  *tm = FullMetrics(dc->font.face.get());
  return 1;
}

SIZE GetFontDialogBaseUnits(HFONT font) {
  const FontObject* f = FindFont(font);
  if (!f || !f->face) return {};
  // The glyphs' own advances, without the spacing between touching neighbours.
  int alphabet = 0;
  for (char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
    alphabet += f->face->GlyphOf(static_cast<std::uint8_t>(c)).advance;
  // Halves the rounded-down width per letter pair, rounding up: a total of 340 gives 340 / 26 =
  // 13, then 14 / 2 = 7.
  return SIZE{(alphabet / 26 + 1) / 2, f->face->Metrics().tmHeight};
}

LONG GetDialogBaseUnits() {
  const SIZE units = GetFontDialogBaseUnits(GetSystemFont());
  return static_cast<LONG>(MAKELONG(static_cast<WORD>(units.cx), static_cast<WORD>(units.cy)));
}

void MapDialogRect(SIZE baseUnits, RECT* rc) {
  if (!rc) return;
  // With base units of 6 by 13, x = 7 becomes 42 / 4 = 10.5, so 11, and y = 14 becomes 182 / 8 =
  // 22.75, so 23.
  rc->left = MulDiv(rc->left, baseUnits.cx, 4);
  rc->right = MulDiv(rc->right, baseUnits.cx, 4);
  rc->top = MulDiv(rc->top, baseUnits.cy, 8);
  rc->bottom = MulDiv(rc->bottom, baseUnits.cy, 8);
}

}  // namespace w16
