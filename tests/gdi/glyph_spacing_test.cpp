// Spacing between neighbouring glyphs, on small drawn glyphs: how far the second of a pair
// must move to stand apart from the first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/glyph_spacing.h"

namespace gdi_test {
namespace {

using w16::Glyph;

// A glyph from rows of '#' and '.', its top row `top` rows above the baseline.
Glyph Drawn(std::vector<std::string> rows, int top, int left = 0) {
  Glyph g;
  g.left = left;
  g.top = top;
  g.height = static_cast<int>(rows.size());
  g.width = static_cast<int>(rows.front().size());
  for (const std::string& row : rows)
    for (char c : row) g.ink.push_back(c == '#' ? 1 : 0);
  return g;
}

TEST(PairGap, MovesTheSecondGlyphJustFarEnoughToStandApart) {
  const Glyph bar = Drawn({"#", "#", "#"}, 3);
  const Glyph lowDot = Drawn({"#"}, 1);
  const Glyph highDot = Drawn({"#"}, 4);
  // A Q-like tail below the baseline and a j-like hook reaching back under it.
  const Glyph tail = Drawn({"#.", "##", ".#"}, 1);
  const Glyph hook = Drawn({".#", ".#", ".#", "#."}, 2, -1);
  const Glyph blank = Drawn({"."}, 1);
  struct Case {
    const char* what;
    const Glyph& left;
    int advance;
    const Glyph& right;
    int gap;
  } const cases[] = {
      {"a blank column between", bar, 2, bar, 0},
      {"side by side", bar, 1, bar, 1},
      {"overlapping", bar, 0, bar, 2},
      {"corner to corner", bar, 1, highDot, 1},
      {"rows two apart never touch", bar, 1, Drawn({"#"}, 5), 0},
      {"a hook under a tail", tail, 2, hook, 2},
      {"a glyph without ink", bar, 1, blank, 0},
      {"ink that stops above", lowDot, 1, highDot, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(w16::PairGap(c.left, c.advance, c.right), c.gap) << c.what;
}

}  // namespace
}  // namespace gdi_test
