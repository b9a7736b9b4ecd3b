/*
 * Opens one font at one pixel size through FreeType and supplies its cell metrics, one-bit glyphs
 * and character spacing. Open sizes the face and computes the metrics; glyphs are rendered on
 * first use and kept, and the gaps between character pairs are worked out from them in the same
 * lazy way. Characters are Windows-1252 bytes, mapped to Unicode just before the glyph lookup.
 */
#include "platform/gdi/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>

#include "platform/gdi/glyph_spacing.h"
#include "platform/kernel/windows1252.h"

namespace w16 {
namespace {

FT_Library Library() {
  // Initialised once, on first use. A failure is remembered as nullptr, which callers must test
  // for.
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
  }();
  return library;
}

// FreeType's sizes are in 64ths of a pixel; a started pixel counts as whole, so 64 gives 1 and 65
// gives 2.
int CeilPixels(FT_Pos v) { return static_cast<int>((v + 63) >> 6); }

int CellHeight(const FT_Size_Metrics& m) { return CeilPixels(m.ascender) + CeilPixels(-m.descender); }

// The sans outlines span about six fifths of their em from ascent to descent, as the
// platform's screen fonts do (13 pixels for the 11-pixel dialog font). Bitmap strikes are
// often drawn one row tighter; dialog base units come from the cell's height, so a
// strike's cell is made that tall, the extra rows below its descent.
int StrikeDescent(const FT_Size_Metrics& m) {
  // For an em of 11 the target height is 11 * 6 / 5 = 13; with an ascent of 10 and a descent of 2,
  // the descent becomes 3.
  return std::max(CeilPixels(-m.descender), m.y_ppem * 6 / 5 - CeilPixels(m.ascender));
}

// Sizes the face for an em of `pixelSize` pixels: a strike is drawn at its own size only.
bool SetSize(FT_Face face, const FontFile& file, int pixelSize) {
  if (!file.strike) return FT_Set_Pixel_Sizes(face, 0, pixelSize) == 0;
  // Only the first strike is tried, and another pixel size is refused rather than scaled.
  return face->num_fixed_sizes > 0 && FT_Select_Size(face, 0) == 0 && face->size->metrics.y_ppem == pixelSize;
}

}  // namespace

// Owns the FreeType face, so each early return in Open and LargestEmWithin closes it.
struct FontFace::FaceHandle {
  FT_Face face = nullptr;
  ~FaceHandle() {
    if (face) FT_Done_Face(face);
  }
};

std::shared_ptr<FontFace> FontFace::Open(const FontFile& file, int pixelSize, bool bold) {
  FT_Library lib = Library();
  if (!lib || file.path.empty() || pixelSize <= 0) return nullptr;
  auto handle = std::make_unique<FaceHandle>();
  if (FT_New_Face(lib, file.path.c_str(), file.index, &handle->face) != 0) return nullptr;
  if (!SetSize(handle->face, file, pixelSize)) return nullptr;
  std::shared_ptr<FontFace> font(new FontFace());
  font->face_ = std::move(handle);
  // A file that is already bold is not thickened again.
  font->embolden_ = bold && !file.bold;
  font->strike_ = file.strike;
  // Comes last because it reads the face and strike_, and may render a glyph, which depends on
  // embolden_.
  font->ComputeMetrics(bold ? 700 : 400);
  return font;
}

int FontFace::LargestEmWithin(const FontFile& file, int smallest, int height) {
  FT_Library lib = Library();
  if (!lib || file.path.empty() || file.strike || smallest <= 0) return 0;
  FaceHandle handle;
  if (FT_New_Face(lib, file.path.c_str(), file.index, &handle.face) != 0) return 0;
  int best = 0;
  // Tries each em upward and stops at the first whose cell is too tall. If 11 gives a cell of 13
  // and 12 gives 15, a height of 13 yields 11; if even `smallest` is too tall the result is 0.
  for (int em = smallest; em <= height; ++em) {
    if (FT_Set_Pixel_Sizes(handle.face, 0, em) != 0 || CellHeight(handle.face->size->metrics) > height) break;
    best = em;
  }
  return best;
}

FontFace::~FontFace() = default;

void FontFace::ComputeMetrics(int weight) {
  const FT_Size_Metrics& m = face_->face->size->metrics;
  metrics_.tmAscent = CeilPixels(m.ascender);
  metrics_.tmDescent = strike_ ? StrikeDescent(m) : CeilPixels(-m.descender);
  metrics_.tmHeight = metrics_.tmAscent + metrics_.tmDescent;
  metrics_.tmInternalLeading = std::max(0, metrics_.tmHeight - static_cast<int>(m.y_ppem));
  metrics_.tmExternalLeading = 0;
  metrics_.tmWeight = weight;
  // Outline fonts state their average width in the OS/2 table; the platform reports that.
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_->face, FT_SFNT_OS2));
  // Scales from font units and rounds to nearest: an average of 1100 at 11 pixels with 2048 units
  // per em gives 13124 / 2048, or 6. Without a usable table value the width of "x" stands in.
  metrics_.tmAveCharWidth =
      os2 && os2->xAvgCharWidth > 0
          ? static_cast<int>((static_cast<long>(os2->xAvgCharWidth) * m.x_ppem +
                              face_->face->units_per_EM / 2) / face_->face->units_per_EM)
          : GlyphOf('x').advance;
}

int FontFace::MaxCharWidth() {
  // A negative value means not measured yet; the first call renders each character from 0x20 up.
  if (maxCharWidth_ < 0) {
    maxCharWidth_ = 0;
    for (int ch = 0x20; ch < 0x100; ++ch) maxCharWidth_ = std::max(maxCharWidth_, GlyphOf(ch).advance);
  }
  return maxCharWidth_;
}

const Glyph& FontFace::GlyphOf(std::uint8_t ch) {
  // Each glyph has its own allocation, so a returned reference stays valid while other glyphs are
  // rendered; PairAdvance holds two at once.
  auto& slot = glyphs_[ch];
  if (!slot) slot = std::make_unique<Glyph>(Render(ch));
  return *slot;
}

Glyph FontFace::Render(std::uint8_t ch) {
  Glyph glyph;
  FT_Face face = face_->face;
  const FT_UInt index = FT_Get_Char_Index(face, Windows1252ToUnicode(ch));
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) != 0) return glyph;
  // Done before the advance and bitmap are read, so both come from the thickened glyph.
  if (embolden_) FT_GlyphSlot_Embolden(face->glyph);
  // Rounds 64ths to the nearest pixel: 352, which is 5.5 pixels, gives 6. Taken before rendering,
  // so a glyph that fails to render keeps its spacing.
  glyph.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) return glyph;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  glyph.left = face->glyph->bitmap_left;
  glyph.top = face->glyph->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.ink.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
  for (int y = 0; y < glyph.height; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < glyph.width; ++x) {
      // Eight pixels share a byte, leftmost in the highest bit: x 10 is bit 5 of byte 1. Rows are
      // stepped by pitch because they may be padded.
      glyph.ink[static_cast<std::size_t>(y) * glyph.width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
    }
  }
  return glyph;
}

int FontFace::PairAdvance(std::uint8_t ch, int next) {
  const int advance = GlyphOf(ch).advance;
  if (next < 0 || next > 0xFF) return advance;
  // One byte for each ordered pair, allocated on first need, with -1 for a pair not measured yet.
  if (gaps_.empty()) gaps_.assign(256 * 256, -1);
  std::int8_t& gap = gaps_[static_cast<std::size_t>(ch) * 256 + static_cast<std::size_t>(next)];
  // Capped at 127 to fit the signed byte it is stored in.
  if (gap < 0) gap = static_cast<std::int8_t>(std::min(127, PairGap(GlyphOf(ch), advance, GlyphOf(static_cast<std::uint8_t>(next)))));
  return advance + gap;
}

int FontFace::TextWidth(std::string_view text) {
  int width = 0;
  // The last character has no successor and passes -1, so it adds its plain advance.
  for (std::size_t i = 0; i < text.size(); ++i)
    width += PairAdvance(static_cast<std::uint8_t>(text[i]), i + 1 < text.size() ? static_cast<std::uint8_t>(text[i + 1]) : -1);
  return width;
}

}  // namespace w16
