// GDI objects and handles: selecting returns the previous object, and bad or stale handles
// are refused without harm.

#include <gtest/gtest.h>

#include "gdi/canvas.h"
#include "platform/gdi/fonts.h"

namespace gdi_test {
namespace {

// Pen, brush and font each have a place of their own in the DC, so selecting a brush returns the
// old brush and never the pen. Putting the stock objects back also frees the two created ones for
// deletion.
TEST(SelectObject, ReturnsThePreviousObjectOfTheSameKind) {
  Canvas canvas;
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  HBRUSH brush = CreateSolidBrush(kBlue);
  EXPECT_EQ(SelectObject(canvas.dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(canvas.dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(canvas.dc, GetDialogFont()), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(SelectObject(canvas.dc, GetStockObject(BLACK_PEN)), pen);
  EXPECT_EQ(SelectObject(canvas.dc, GetStockObject(WHITE_BRUSH)), brush);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
}

// Each setter returns the value it replaces, which is how the later checks see the defaults again.
// 0 is the answer to a refused mode.
TEST(SelectObject, ANewDcHasThePlatformDefaults) {
  Canvas canvas;
  EXPECT_EQ(GetTextColor(canvas.dc), kBlack);
  EXPECT_EQ(GetBkColor(canvas.dc), kWhite);
  EXPECT_EQ(GetBkMode(canvas.dc), OPAQUE);
  EXPECT_EQ(SetBkMode(canvas.dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetTextColor(canvas.dc, kRed), kBlack);
  EXPECT_EQ(SetBkColor(canvas.dc, kBlue), kWhite);
  EXPECT_EQ(SetBkMode(canvas.dc, 7), 0) << "not a background mode";
}

TEST(Handles, BadAndStaleHandlesAreRefused) {
  Canvas canvas;
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  ASSERT_TRUE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(pen)) << "deleted twice";
  EXPECT_EQ(SelectObject(canvas.dc, pen), nullptr);
  EXPECT_EQ(SelectObject(canvas.dc, nullptr), nullptr);
  // Deletion reports success but has no effect; the next line shows it by selecting the same pen
  // again.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN))) << "stock objects ignore deletion";
  EXPECT_NE(SelectObject(canvas.dc, GetStockObject(BLACK_PEN)), nullptr);
  EXPECT_EQ(GetStockObject(99), nullptr);

  // A value that no create call handed out, as opposed to the pen above, whose handle was once
  // valid.
  const HDC bogus = reinterpret_cast<HDC>(std::uintptr_t{0x7777});
  EXPECT_FALSE(LineTo(bogus, 1, 1));
  EXPECT_FALSE(Rectangle(bogus, 0, 0, 2, 2));
  EXPECT_FALSE(TextOut(bogus, 0, 0, "x"));
  EXPECT_EQ(GetTextExtent(bogus, "x"), 0u);
  EXPECT_EQ(GetPixel(bogus, 0, 0), CLR_INVALID);
  EXPECT_FALSE(DeleteDC(bogus));
  RECT r{0, 0, 1, 1};
  EXPECT_EQ(FillRect(canvas.dc, &r, reinterpret_cast<HBRUSH>(pen)), 0);
  EXPECT_EQ(FillRect(canvas.dc, nullptr, CreateSolidBrush(kRed)), 0);
  // 24 by 16 is the default size of a Canvas, so every pixel must still be white.
  EXPECT_EQ(canvas.Count(kWhite), 24 * 16) << "nothing drawn by refused calls";
}

// Deleting makes the handle useless for new calls, but the DC keeps the pen it already holds. The
// line colours x = 0 to 3.
TEST(Handles, ADeletedObjectStillSelectedKeepsDrawing) {
  Canvas canvas(4, 1);
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  SelectObject(canvas.dc, pen);
  DeleteObject(pen);
  MoveTo(canvas.dc, 0, 0);
  LineTo(canvas.dc, 4, 0);
  EXPECT_EQ(canvas.Count(kRed), 4);
}

TEST(Handles, AReleasedDcIsForgotten) {
  Surface surface(4, 4, kWhite);
  HDC dc = CreateSurfaceDC(surface, {0, 0}, {0, 0, 4, 4});
  ASSERT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(LineTo(dc, 3, 3));
  EXPECT_EQ(Picture(surface), "....\n....\n....\n....\n");
}

TEST(Clip, ClipIsCutToTheSurfaceAndCanBeNarrowed) {
  Surface surface(6, 4, kWhite);
  HDC dc = CreateSurfaceDC(surface, {2, 1}, {-5, -5, 50, 50});
  RECT box;
  ASSERT_TRUE(GetClipBox(dc, &box));
  // Logical coordinates are surface coordinates less the origin (2, 1), so the 6x4 surface runs
  // from (-2, -1) to (4, 3).
  EXPECT_EQ(box, (RECT{-2, -1, 4, 3}));
  IntersectClipRect(dc, 0, 0, 2, 2);
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  // Asks for the whole surface, but the clip leaves the logical square 0 to 2, which is surface
  // columns 2 and 3 in rows 1 and 2.
  PatBlt(dc, -2, -1, 6, 4, PATCOPY);
  EXPECT_EQ(Picture(surface), "......\n..##..\n..##..\n......\n");
  EXPECT_EQ(SetPixel(dc, 5, 5, kRed), CLR_INVALID);
  EXPECT_EQ(GetPixel(dc, 0, 0), kBlack);
  DeleteDC(dc);
}

}  // namespace
}  // namespace gdi_test
