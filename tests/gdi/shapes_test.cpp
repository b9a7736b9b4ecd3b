// Rectangles and fills: right and bottom exclusive, outline with the pen, inside with the
// brush, and the platform's null-pen rule.

#include <gtest/gtest.h>

#include "gdi/canvas.h"

namespace gdi_test {
namespace {

// Owns a solid pen and brush and deletes both at the end of the test. They may still be selected
// in the canvas at that point, since a DC keeps drawing with a deleted object it holds.
struct Pens {
  HPEN pen;
  HBRUSH brush;
  explicit Pens(COLORREF penColor, COLORREF brushColor)
      : pen(CreatePen(PS_SOLID, 1, penColor)), brush(CreateSolidBrush(brushColor)) {}
  ~Pens() {
    DeleteObject(pen);
    DeleteObject(brush);
  }
};

TEST(Rectangle, OutlinesWithThePenAndFillsWithTheBrush) {
  Canvas canvas(7, 6);
  Pens pens(kRed, kBlue);
  SelectObject(canvas.dc, pens.pen);
  SelectObject(canvas.dc, pens.brush);
  ASSERT_TRUE(Rectangle(canvas.dc, 1, 1, 6, 5));
  EXPECT_EQ(canvas.Picture(), ".......\n.#####.\n.#####.\n.#####.\n.#####.\n.......\n");
  EXPECT_EQ(canvas.BoundsOf(kRed), (RECT{1, 1, 6, 5}));
  EXPECT_EQ(canvas.BoundsOf(kBlue), (RECT{2, 2, 5, 4}));
  // The outline of a 5x4 rectangle: two rows of 5 and two columns of 4, less the 4 corners counted
  // twice.
  EXPECT_EQ(canvas.Count(kRed), 14);
}

struct RectCase {
  const char* name;
  bool nullPen;
  RECT rect;
  const char* picture;  // 5x4
};

// With a null pen, {0, 0, 4, 3} fills 3x2 pixels instead of 4x3. Swapped corners are put in order
// first, so {3, 3, 0, 0} draws as {0, 0, 3, 3}. A rectangle of no width draws nothing, whatever
// its height.
const RectCase kRects[] = {
    {"null pen fills one pixel less", true, {0, 0, 4, 3}, "###..\n###..\n.....\n.....\n"},
    {"width one", false, {1, 0, 2, 3}, ".#...\n.#...\n.#...\n.....\n"},
    {"height one", false, {0, 1, 3, 2}, ".....\n###..\n.....\n.....\n"},
    {"corners swapped", false, {3, 3, 0, 0}, "###..\n#.#..\n###..\n.....\n"},
    {"empty", false, {2, 2, 2, 4}, ".....\n.....\n.....\n.....\n"},
};

TEST(Rectangle, EdgeCases) {
  for (const RectCase& c : kRects) {
    Canvas canvas(5, 4);
    // The null-pen row needs a brush that shows. The others get a null brush, so that the picture
    // holds the outline alone.
    SelectObject(canvas.dc, GetStockObject(c.nullPen ? BLACK_BRUSH : NULL_BRUSH));
    if (c.nullPen) SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    Rectangle(canvas.dc, c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
    EXPECT_EQ(canvas.Picture(), c.picture) << c.name;
  }
}

TEST(Rectangle, SameColourPenAndBrushFillExactlyTheRectangle) {
  // How the progress bar draws its filled part.
  Canvas canvas(20, 8);
  Pens pens(kBlue, kBlue);
  HGDIOBJ oldPen = SelectObject(canvas.dc, pens.pen);
  HGDIOBJ oldBrush = SelectObject(canvas.dc, pens.brush);
  Rectangle(canvas.dc, 0, 0, 13, 8);
  EXPECT_EQ(canvas.BoundsOf(kBlue), (RECT{0, 0, 13, 8}));
  EXPECT_EQ(canvas.Count(kBlue), 13 * 8);
  // Selecting the old objects again returns the pair in use, which shows that Rectangle left the
  // selection as it was.
  EXPECT_EQ(SelectObject(canvas.dc, oldPen), pens.pen);
  EXPECT_EQ(SelectObject(canvas.dc, oldBrush), pens.brush);
}

TEST(FillRect, FillsRightAndBottomExclusiveAndHonoursTheOrigin) {
  Surface surface(6, 5, kWhite);
  HDC dc = CreateSurfaceDC(surface, {2, 1}, {0, 0, 6, 5});
  HBRUSH red = CreateSolidBrush(kRed);
  RECT r{0, 0, 2, 3};
  EXPECT_TRUE(FillRect(dc, &r, red));
  EXPECT_EQ(Picture(surface), "......\n..##..\n..##..\n..##..\n......\n");
  // Each edge moves outward by the amount given, so a negative one shrinks: left 0 - 1, top 0 + 1,
  // right 2 + 1, bottom 3 - 1.
  InflateRect(&r, 1, -1);
  EXPECT_EQ(r, (RECT{-1, 1, 3, 2}));
  DeleteObject(red);
  DeleteDC(dc);
}

TEST(FocusRect, DrawingItTwiceRestoresThePixels) {
  Canvas canvas(8, 6);
  RECT r{1, 1, 7, 5};
  DrawFocusRect(canvas.dc, &r);
  // The dots are the border pixels where x + y is even, such as (5, 1), (6, 2) and (6, 4), so the
  // pattern runs on around the corners.
  EXPECT_EQ(canvas.Picture(), "........\n.#.#.#..\n......#.\n.#......\n..#.#.#.\n........\n");
  DrawFocusRect(canvas.dc, &r);
  EXPECT_EQ(canvas.Count(kWhite), 48);
}

// The dots are the inverse on the sixteen-colour screen: a button face shows dark grey
// dots, a highlighted item yellow ones.
TEST(FocusRect, InvertsWithinTheSixteenColours) {
  // A plain bitwise inverse would turn 192 into 63 and 128 into 127; the expected colours stay
  // within the sixteen. Drawing twice must lead back to the first colour of each pair.
  const std::pair<COLORREF, COLORREF> cases[] = {
      {RGB(192, 192, 192), RGB(128, 128, 128)},
      {RGB(0, 0, 128), RGB(255, 255, 0)},
      {kWhite, kBlack},
      {kBlack, kWhite},
  };
  for (const auto& [under, dots] : cases) {
    Canvas canvas(4, 4, under);
    RECT r{0, 0, 4, 4};
    DrawFocusRect(canvas.dc, &r);
    EXPECT_EQ(canvas.At(0, 0), dots) << std::hex << under;
    EXPECT_EQ(canvas.At(1, 0), under);
    DrawFocusRect(canvas.dc, &r);
    EXPECT_EQ(canvas.At(0, 0), under);
  }
}

TEST(PatBlt, InvertsAndCopies) {
  Canvas canvas(4, 2);
  SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH));
  PatBlt(canvas.dc, 0, 0, 2, 2, PATCOPY);
  // Inverts pixels 1 and 2 of the top row: the black one turns white and the white one black.
  PatBlt(canvas.dc, 1, 0, 2, 1, DSTINVERT);
  EXPECT_EQ(canvas.Picture(), "#.#.\n##..\n");
  EXPECT_EQ(canvas.At(1, 0), kWhite);
  EXPECT_FALSE(PatBlt(canvas.dc, 0, 0, 1, 1, 0x12345678)) << "an unknown raster operation";
}

}  // namespace
}  // namespace gdi_test
