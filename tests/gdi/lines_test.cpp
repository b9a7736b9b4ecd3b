// Lines: the end point is left out, the current position moves, and nothing leaves the
// clip rectangle.

#include <gtest/gtest.h>

#include "gdi/canvas.h"

namespace gdi_test {
namespace {

struct LineCase {
  const char* name;
  POINT from;
  POINT to;
  const char* picture;  // 6x4
};

// The start is drawn and the end is not, whichever way the line runs: from x = 4 to x = 0 it
// colours 4, 3, 2 and 1.
const LineCase kLines[] = {
    {"right", {0, 1}, {4, 1}, "......\n####..\n......\n......\n"},
    {"left", {4, 1}, {0, 1}, "......\n.####.\n......\n......\n"},
    {"down", {2, 0}, {2, 3}, "..#...\n..#...\n..#...\n......\n"},
    {"up", {2, 3}, {2, 0}, "......\n..#...\n..#...\n..#...\n"},
    {"diagonal", {0, 0}, {3, 3}, "#.....\n.#....\n..#...\n......\n"},
    {"one pixel", {1, 1}, {2, 1}, "......\n.#....\n......\n......\n"},
    {"no length", {1, 1}, {1, 1}, "......\n......\n......\n......\n"},
};

TEST(LineTo, LeavesOutTheEndPoint) {
  for (const LineCase& c : kLines) {
    Canvas canvas(6, 4);
    MoveTo(canvas.dc, c.from.x, c.from.y);
    ASSERT_TRUE(LineTo(canvas.dc, c.to.x, c.to.y));
    EXPECT_EQ(canvas.Picture(), c.picture) << c.name;
  }
}

TEST(LineTo, JoinedLinesDrawEachCornerOnce) {
  // The progress bar's outline: up the left side, then along the top.
  Canvas canvas(6, 4);
  HPEN red = CreatePen(PS_SOLID, 1, kRed);
  SelectObject(canvas.dc, red);
  // Row 4 lies just below the canvas and is clipped. The first line colours rows 3 to 1 and leaves
  // the corner (0, 0) to the second, which draws it as its start.
  MoveTo(canvas.dc, 0, 4);
  LineTo(canvas.dc, 0, 0);
  LineTo(canvas.dc, 5, 0);
  EXPECT_EQ(canvas.Picture(), "#####.\n#.....\n#.....\n#.....\n");
  EXPECT_EQ(canvas.At(0, 0), kRed);
  // MoveTo returns the position it replaces, with x in the low word and y in the high word.
  EXPECT_EQ(MoveTo(canvas.dc, 1, 1), MAKELONG(5, 0)) << "the last end point is the position";
  // Puts the stock pen back first, so that the red one is no longer selected when it is deleted.
  SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
  DeleteObject(red);
}

TEST(LineTo, DrawsOnlyInsideTheClipAndAtTheOrigin) {
  Surface surface(6, 4, kWhite);
  // The clip is in surface coordinates: columns 1 to 3 and rows 1 to 2. The line below covers
  // surface columns 0 to 6, of which three remain.
  HDC dc = CreateSurfaceDC(surface, {1, 1}, {1, 1, 4, 3});
  MoveTo(dc, -1, 0);
  LineTo(dc, 6, 0);  // logical row 0 is surface row 1
  EXPECT_EQ(Picture(surface), "......\n.###..\n......\n......\n");
  DeleteDC(dc);
}

TEST(LineTo, NullPenDrawsNothingAndDottedPenSkipsEveryOtherPixel) {
  Canvas canvas(6, 2);
  SelectObject(canvas.dc, GetStockObject(NULL_PEN));
  MoveTo(canvas.dc, 0, 0);
  LineTo(canvas.dc, 6, 0);
  HPEN dotted = CreatePen(PS_DOT, 1, kBlack);
  SelectObject(canvas.dc, dotted);
  // In transparent mode the gaps are left as they are: pixels 0, 2 and 4 are drawn, 1, 3 and 5 are
  // not.
  SetBkMode(canvas.dc, TRANSPARENT);
  MoveTo(canvas.dc, 0, 1);
  LineTo(canvas.dc, 6, 1);
  EXPECT_EQ(canvas.Picture(), "......\n#.#.#.\n");
  SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
  DeleteObject(dotted);
}

}  // namespace
}  // namespace gdi_test
