#pragma once
// One font at one pixel size: its metrics and its glyphs, one-bit bitmaps (the crisp,
// unsmoothed look of the platform's screen fonts) taken from a hand-drawn strike or rendered
// by FreeType from hinted outlines, cached per Windows-1252 byte.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gdi/font_lookup.h"
#include "platform/gdi/fonts.h"

namespace w16 {

struct Glyph {
  int advance = 0;  // pen movement in pixels
  int left = 0;     // bitmap offset from the pen position
  int top = 0;      // bitmap rows above the baseline
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> ink;  // width * height, 1 where the glyph is drawn
};

class FontFace {
 public:
  // A face of the file with an em of `pixelSize` pixels; nullptr when the file cannot be
  // read or, for a strike, is not of that size. Bold is made up by thickening when asked of a
  // face that is not bold.
  static std::shared_ptr<FontFace> Open(const FontFile& file, int pixelSize, bool bold);
  // The largest em from `smallest` up whose cell (ascent + descent) is at most `height`
  // pixels, trying the sizes in one opened outline face; 0 when none fits or the file cannot
  // be read.
  static int LargestEmWithin(const FontFile& file, int smallest, int height);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Everything but tmMaxCharWidth, which takes every glyph to know: MaxCharWidth().
  const TEXTMETRIC& Metrics() const { return metrics_; }
  int MaxCharWidth();
  const Glyph& GlyphOf(std::uint8_t ch);
  // The pen movement after `ch` when `next` follows (-1: nothing follows): its advance, and
  // as many pixels more as keep the two glyphs from touching.
  int PairAdvance(std::uint8_t ch, int next);
  int TextWidth(std::string_view text);

 private:
  FontFace() = default;
  Glyph Render(std::uint8_t ch);
  void ComputeMetrics(int weight);

  struct FaceHandle;
  std::unique_ptr<FaceHandle> face_;
  bool embolden_ = false;
  bool strike_ = false;
  TEXTMETRIC metrics_;
  int maxCharWidth_ = -1;  // -1 until asked for
  std::array<std::unique_ptr<Glyph>, 256> glyphs_;
  std::vector<std::int8_t> gaps_;  // per pair of bytes: -1 not known yet, else the pixels added
};

}  // namespace w16
