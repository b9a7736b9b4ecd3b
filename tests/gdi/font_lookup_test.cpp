// Which file draws a face at a size: the hand-drawn screen strikes where one of that exact
// size exists, outlines everywhere else, and a family the system has by name always itself.

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/font_face.h"
#include "platform/gdi/font_lookup.h"

namespace gdi_test {
namespace {

using w16::FindFontFile;
using w16::FontFile;

TEST(FontLookup, StrikesOnlyAtTheirOwnSizeAndOnlyForAFaceTheSystemLacks) {
  if (!FindFontFile("MS Sans Serif", false, 11).strike)
    GTEST_SKIP() << "no screen bitmaps installed (scripts/bootstrap)";
  struct Case {
    const char* face;
    bool bold;
    int pixels;
    bool strike;
  } const cases[] = {
      {"MS Sans Serif", false, 11, true},  // the dialog font
      {"MS Sans Serif", true, 14, true},   // the system font
      {"MS Sans Serif", false, 13, false},  // no strike of that size: an outline
      {"MS Sans Serif", false, 0, false},   // any size: an outline
      {"DejaVu Sans", false, 11, false},    // the system has it by name
  };
  for (const Case& c : cases) {
    const FontFile f = FindFontFile(c.face, c.bold, c.pixels);
    EXPECT_EQ(f.strike, c.strike) << c.face << " " << c.pixels << " " << f.path;
    EXPECT_FALSE(f.path.empty()) << c.face << " " << c.pixels;
    EXPECT_EQ(f.bold, c.bold) << c.face << " " << c.pixels << " " << f.path;
  }
  EXPECT_NE(FindFontFile("DejaVu Sans", false, 11).path.find("DejaVuSans"), std::string::npos);

  // A strike is never scaled: asked at another size it does not open.
  const FontFile strike = FindFontFile("MS Sans Serif", false, 11);
  EXPECT_NE(w16::FontFace::Open(strike, 11, false), nullptr);
  EXPECT_EQ(w16::FontFace::Open(strike, 12, false), nullptr);
}

}  // namespace
}  // namespace gdi_test
