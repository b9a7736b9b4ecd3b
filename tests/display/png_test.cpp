// PNG snapshots: what is written is read back pixel for pixel.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/display/display.h"
#include "support/temp_dir.h"

namespace {

using namespace w16;

TEST(Png, RoundTripKeepsEveryPixel) {
  testing_support::TempDir dir;
  // At 37 pixels a row of three-byte pixels takes 111 bytes, not a multiple of four, so a mistake
  // in row padding would show.
  Surface picture(37, 21, RGB(192, 192, 192));
  // Red runs from 0 to 240 down the diagonal, with unequal green and blue, so shifted rows or
  // swapped channels cannot go unnoticed.
  for (int i = 0; i < 21; ++i) picture.SetPixel(i, i, RGB(static_cast<BYTE>(i * 12), 1, 254));
  picture.SetPixel(36, 0, RGB(0, 0, 128));
  ASSERT_TRUE(WritePng(picture, dir / "out.png"));
  Surface back;
  ASSERT_TRUE(ReadPng(dir / "out.png", back));
  EXPECT_EQ(back.width, 37);
  EXPECT_EQ(back.height, 21);
  EXPECT_EQ(back.pixels, picture.pixels);
}

TEST(Png, FailuresAreReportedNotThrown) {
  testing_support::TempDir dir;
  EXPECT_FALSE(WritePng(Surface(4, 4), dir / "missing/out.png"));
  EXPECT_FALSE(WritePng(Surface(), dir / "empty.png"));
  testing_support::WriteFile(dir / "text.png", "not a picture");
  // The surface starts with a size of its own so that the last check can tell a failed read left
  // it alone.
  Surface s(2, 2);
  EXPECT_FALSE(ReadPng(dir / "text.png", s));
  EXPECT_FALSE(ReadPng(dir / "none.png", s));
  EXPECT_EQ(s.width, 2) << "left as it was";
}

TEST(Png, SnapshotOfTheHeadlessScreen) {
  // Both variables must be set before Display() is called, as they decide which backend it gives
  // and how large its screen is.
  setenv("W16_UI", "headless", 1);
  setenv("W16_SCREEN", "320x200", 1);
  DisplayBackend& display = Display();
  ASSERT_STREQ(display.Name(), "headless");
  DisplayWindowInfo info;
  info.rect = {10, 20, 30, 30};
  display.CreateWindow(7, info);
  display.Present(7, Surface(20, 10, RGB(0, 0, 128)));
  display.ShowWindow(7, true);

  testing_support::TempDir dir;
  ASSERT_TRUE(SnapshotScreen(dir / "screen.png"));
  Surface shot;
  ASSERT_TRUE(ReadPng(dir / "screen.png", shot));
  EXPECT_EQ(shot.width, 320);
  EXPECT_EQ(shot.height, 200);
  // The window covers columns 10 to 29 and rows 20 to 29: its first and last pixels are checked,
  // then the desktop just to its right.
  EXPECT_EQ(shot.GetPixel(10, 20), RGB(0, 0, 128));
  EXPECT_EQ(shot.GetPixel(29, 29), RGB(0, 0, 128));
  EXPECT_EQ(shot.GetPixel(30, 29), display.ComposeScreen().GetPixel(0, 0));
  // The test holds only a reference to the display, so it takes its window away itself.
  display.DestroyWindow(7);
}

}  // namespace
