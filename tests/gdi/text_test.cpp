// Text: measuring, the opaque and clipped output the progress bar relies on, and the
// layout of DrawText.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gdi/canvas.h"
#include "platform/gdi/font_lookup.h"
#include "platform/gdi/fonts.h"

namespace gdi_test {
namespace {

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (DialogFontFile().empty()) GTEST_SKIP() << "no sans font installed (scripts/bootstrap)";
  }
};

TEST_F(TextTest, ExtentMatchesTheInkDrawn) {
  Canvas canvas(80, 24);
  SelectObject(canvas.dc, GetDialogFont());
  const DWORD extent = GetTextExtent(canvas.dc, "SETUP");
  TEXTMETRIC tm;
  GetTextMetrics(canvas.dc, &tm);
  EXPECT_EQ(HIWORD(extent), tm.tmHeight);
  EXPECT_EQ(GetTextExtent(canvas.dc, ""), MAKELONG(0, tm.tmHeight));
  EXPECT_EQ(LOWORD(GetTextExtent(canvas.dc, "SETUPSETUP")), 2 * LOWORD(extent));

  SetBkMode(canvas.dc, TRANSPARENT);
  ASSERT_TRUE(TextOut(canvas.dc, 10, 4, "SETUP"));
  const RECT ink = canvas.BoundsOf(kBlack);
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 10 + LOWORD(extent) + 1);
  EXPECT_GE(ink.top, 4);
  EXPECT_LE(ink.bottom, 4 + tm.tmAscent) << "capitals stand on the baseline";
}

TEST_F(TextTest, OpaqueModeFillsTheTextCell) {
  Canvas canvas(60, 24, kRed);
  SelectObject(canvas.dc, GetDialogFont());
  const DWORD extent = GetTextExtent(canvas.dc, "OK");
  TextOut(canvas.dc, 3, 2, "OK");
  const RECT cell{3, 2, 3 + LOWORD(extent), 2 + HIWORD(extent)};
  EXPECT_EQ(canvas.BoundsOf(kWhite), cell);
  EXPECT_EQ(canvas.Count(kRed), 60 * 24 - LOWORD(extent) * HIWORD(extent));
}

// The progress bar's two outputs: the same text at the same place, clipped once to the
// empty part (bar-coloured text on the window colour) and once to the filled part
// (window-coloured text on the bar colour).
TEST_F(TextTest, OpaqueClippedTextInTwoColours) {
  Canvas canvas(100, 16, kRed);
  const DWORD extent = GetTextExtent(canvas.dc, "45%");
  const int x = 50 - LOWORD(extent) / 2;
  const int y = 8 - HIWORD(extent) / 2;
  const RECT filled{0, 0, 54, 16};
  const RECT empty{56, 2, 98, 14};

  SetBkColor(canvas.dc, kWhite);
  SetTextColor(canvas.dc, kBlue);
  ASSERT_TRUE(ExtTextOut(canvas.dc, x, y, ETO_CLIPPED | ETO_OPAQUE, &empty, "45%"));
  SetBkColor(canvas.dc, kBlue);
  SetTextColor(canvas.dc, kWhite);
  ASSERT_TRUE(ExtTextOut(canvas.dc, x, y, ETO_CLIPPED | ETO_OPAQUE, &filled, "45%"));

  for (int py = 0; py < 16; ++py) {
    for (int px = 0; px < 100; ++px) {
      const POINT p{px, py};
      const COLORREF c = canvas.At(px, py);
      if (PtInRect(&filled, p)) {
        EXPECT_TRUE(c == kBlue || c == kWhite) << px << "," << py;
      } else if (PtInRect(&empty, p)) {
        EXPECT_TRUE(c == kWhite || c == kBlue) << px << "," << py;
      } else {
        EXPECT_EQ(c, kRed) << "outside both rectangles at " << px << "," << py;
      }
    }
  }
  // Text crosses the boundary: ink of both colours on both sides.
  RECT leftInk = canvas.BoundsOf(kWhite);
  EXPECT_LT(leftInk.left, filled.right) << "window-coloured ink over the filled part";
  EXPECT_GT(canvas.Count(kWhite), (empty.right - empty.left) * (empty.bottom - empty.top) / 2);
  bool blueInkRight = false;
  for (int py = empty.top; py < empty.bottom; ++py) {
    for (int px = empty.left; px < x + LOWORD(extent); ++px) blueInkRight |= canvas.At(px, py) == kBlue;
  }
  EXPECT_TRUE(blueInkRight) << "bar-coloured ink over the empty part";
  // The 2-pixel strip between the two parts keeps what was there.
  for (int py = 0; py < 16; ++py) {
    EXPECT_EQ(canvas.At(54, py), kRed);
    EXPECT_EQ(canvas.At(55, py), kRed);
  }
}

TEST_F(TextTest, ClippedWithoutOpaqueLeavesTheBackground) {
  Canvas canvas(40, 16, kRed);
  SetBkMode(canvas.dc, TRANSPARENT);
  const RECT r{0, 0, 6, 16};
  ExtTextOut(canvas.dc, 2, 0, ETO_CLIPPED, &r, "WWW");
  const RECT ink = canvas.BoundsOf(kBlack);
  EXPECT_GE(ink.left, 2);
  EXPECT_LE(ink.right, 6);
  EXPECT_FALSE(ExtTextOut(canvas.dc, 0, 0, ETO_OPAQUE, nullptr, "x")) << "opaque needs a rectangle";
}

TEST_F(TextTest, DialogBaseUnitsComeFromTheDialogFont) {
  const SIZE units = GetFontDialogBaseUnits(GetDialogFont());
  TEXTMETRIC tm;
  ASSERT_TRUE(GetFontMetrics(GetDialogFont(), &tm));
  // An 8-point sans at 96 dpi: the platform's own dialog font gives 6 x 13.
  EXPECT_GE(units.cx, 5);
  EXPECT_LE(units.cx, 8);
  EXPECT_EQ(units.cy, tm.tmHeight);
  EXPECT_GE(units.cy, 12);
  EXPECT_LE(units.cy, 16);
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  if (w16::FindFontFile("MS Sans Serif", false, tm.tmHeight - tm.tmInternalLeading).strike) {
    // The hand-drawn strike is drawn one row short; its cell is made as tall as the
    // platform's, whose base units every dialog layout is measured in.
    EXPECT_EQ(units.cx, 6);
    EXPECT_EQ(units.cy, 13);
    EXPECT_EQ(tm.tmAscent, 10) << "the extra row lies below the descent";
  }

  const SIZE system = GetFontDialogBaseUnits(GetSystemFont());
  EXPECT_GT(system.cx, units.cx) << "the system font is bold and larger";
  EXPECT_EQ(system.cy, 16);
  EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(system.cx, system.cy));
}

// No two neighbouring glyphs of the dialog font touch once drawn, corner to corner
// included; the second of a pair that would touch moves right, and a pair that would not
// keeps its advances. The base units stay the font's own.
TEST_F(TextTest, NeighbouringGlyphsNeverTouch) {
  const auto extent = [](std::string_view text) {
    Canvas c(1, 1);
    SelectObject(c.dc, GetDialogFont());
    return static_cast<int>(LOWORD(GetTextExtent(c.dc, text)));
  };
  const auto ink = [](std::string_view text) {
    Canvas c(40, 20);
    SelectObject(c.dc, GetDialogFont());
    SetBkMode(c.dc, TRANSPARENT);
    TextOut(c.dc, 4, 2, text);
    std::vector<bool> on(40 * 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x) on[y * 40 + x] = c.At(x, y) == kBlack;
    return on;
  };
  int moved = 0;
  for (int a = '!'; a <= '~'; ++a) {
    const std::string first(1, static_cast<char>(a));
    const std::vector<bool> alone = ink(first);
    for (int b = '!'; b <= '~'; ++b) {
      const std::string pair = first + static_cast<char>(b);
      const std::vector<bool> both = ink(pair);
      bool touch = false;
      for (int y = 1; y < 19 && !touch; ++y)
        for (int x = 1; x < 39 && !touch; ++x) {
          if (!both[y * 40 + x] || alone[y * 40 + x]) continue;  // a pixel of the second glyph only
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) touch = touch || alone[(y + dy) * 40 + x + dx];
        }
      EXPECT_FALSE(touch) << pair;
      const int gap = extent(pair) - extent(first) - extent(std::string(1, static_cast<char>(b)));
      EXPECT_GE(gap, 0) << pair;
      moved += gap > 0;
    }
  }
  EXPECT_LT(moved, 94 * 94 / 2) << "most pairs keep their advances";
  // Base units from the glyphs' own advances: 6 with the usual font, whatever the spacing.
  int alphabet = 0;
  for (char c = 'A'; c <= 'Z'; ++c) alphabet += extent(std::string(1, c)) + extent(std::string(1, static_cast<char>(c + 32)));
  EXPECT_EQ(GetFontDialogBaseUnits(GetDialogFont()).cx, (alphabet / 26 + 1) / 2);
}

TEST(MapDialogRect, ScalesByQuartersAndEighths) {
  struct Case {
    SIZE units;
    RECT in;
    RECT out;
  } const cases[] = {
      {{6, 13}, {5, 52, 174, 64}, {8, 85, 261, 104}},   // the progress bar's place
      {{6, 13}, {0, 0, 1, 1}, {0, 0, 2, 2}},             // 1.5 and 1.625 round up
      {{6, 13}, {-1, -1, 0, 0}, {-2, -2, 0, 0}},         // halves away from zero
      {{8, 16}, {4, 8, 40, 80}, {8, 16, 80, 160}},
  };
  for (const Case& c : cases) {
    RECT r = c.in;
    MapDialogRect(c.units, &r);
    EXPECT_EQ(r, c.out) << c.in.left << "," << c.in.top << "," << c.in.right << "," << c.in.bottom;
  }
}

TEST_F(TextTest, DrawTextLaysOutLinesWordsAndMnemonics) {
  Canvas canvas(120, 60);
  SelectObject(canvas.dc, GetDialogFont());
  TEXTMETRIC tm;
  GetTextMetrics(canvas.dc, &tm);
  const int wide = LOWORD(GetTextExtent(canvas.dc, "Cannot open source file:"));

  RECT measured{0, 0, 120, 0};
  EXPECT_EQ(DrawText(canvas.dc, "Cannot open source file:\r\nA:\\X", &measured, DT_CALCRECT),
            2 * tm.tmHeight);
  EXPECT_EQ(measured, (RECT{0, 0, wide, 2 * tm.tmHeight}));

  // As wide as the widest word: no two words fit on one line.
  int widestWord = 0;
  for (const char* word : {"Cannot", "open", "source", "file:"})
    widestWord = std::max(widestWord, static_cast<int>(LOWORD(GetTextExtent(canvas.dc, word))));
  RECT narrow{0, 0, widestWord, 0};
  DrawText(canvas.dc, "Cannot open source file:", &narrow, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(narrow.bottom, 4 * tm.tmHeight) << "four words, one a line";
  EXPECT_LE(narrow.right, widestWord);

  RECT single{0, 0, 120, 0};
  DrawText(canvas.dc, "&&Setup", &single, DT_CALCRECT | DT_SINGLELINE);
  RECT plain{0, 0, 120, 0};
  DrawText(canvas.dc, "&Setup", &plain, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(single.right, LOWORD(GetTextExtent(canvas.dc, "&Setup")));
  EXPECT_EQ(plain.right, LOWORD(GetTextExtent(canvas.dc, "Setup")));

  // The mnemonic's underline sits below the baseline under the first letter only.
  SetBkMode(canvas.dc, TRANSPARENT);
  RECT box{0, 0, 120, 20};
  DrawText(canvas.dc, "&Setup", &box, DT_LEFT | DT_SINGLELINE);
  const int underlineRow = tm.tmAscent + 1;
  const int firstWidth = LOWORD(GetTextExtent(canvas.dc, "S"));
  for (int x = 0; x < firstWidth; ++x) EXPECT_EQ(canvas.At(x, underlineRow), kBlack) << x;
  EXPECT_EQ(canvas.At(firstWidth + 1, underlineRow), kWhite);
}

TEST_F(TextTest, DrawTextCentresASingleLine) {
  Canvas canvas(100, 30);
  SelectObject(canvas.dc, GetDialogFont());
  SetBkMode(canvas.dc, TRANSPARENT);
  RECT box{0, 0, 100, 30};
  DrawText(canvas.dc, "OK", &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  const RECT ink = canvas.BoundsOf(kBlack);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 50, 2);
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 15, 3);
}

}  // namespace
}  // namespace gdi_test
