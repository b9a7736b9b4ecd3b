// The headless display: windows composed on the virtual screen in z-order, owned windows
// kept above their owner, and the screen size from W16_SCREEN.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/display/display.h"
#include "platform/display/headless/headless_display.h"
#include "platform/gdi/sys_colors.h"

namespace {

using namespace w16;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Each test builds its own fixture and so its own 100 by 80 display; window ids and stacking do
// not carry over from one test to the next.
class HeadlessTest : public ::testing::Test {
 protected:
  // A window of one colour, shown.
  void Open(DisplayWindowId id, RECT rect, COLORREF color, DisplayWindowId owner = 0) {
    DisplayWindowInfo info;
    info.rect = rect;
    info.owner = owner;
    display_->CreateWindow(id, info);
    // The picture has exactly the size of the rectangle and is handed over before the window is
    // shown, so a test never looks at a visible window without content.
    display_->Present(id, Surface(rect.right - rect.left, rect.bottom - rect.top, color));
    display_->ShowWindow(id, true);
  }
  // The whole screen is composed again on each call, so a check sees the effect of the calls just
  // before it.
  COLORREF At(int x, int y) const { return display_->ComposeScreen().GetPixel(x, y); }

  std::unique_ptr<DisplayBackend> display_ = CreateHeadlessDisplay(SIZE{100, 80});
};

TEST_F(HeadlessTest, ComposesVisibleWindowsInZOrderOnTheDesktop) {
  EXPECT_STREQ(display_->Name(), "headless");
  EXPECT_EQ(display_->ScreenSize(), (SIZE{100, 80}));
  Open(1, {10, 10, 40, 40}, kRed);
  Open(2, {30, 30, 60, 60}, kBlue);
  EXPECT_EQ(At(35, 35), kBlue) << "the later window on top";
  EXPECT_EQ(At(15, 15), kRed);
  // Right and bottom edges are exclusive: red covers 10 to 39 and blue 30 to 59, so (40, 40) is
  // blue whatever the order.
  EXPECT_EQ(At(40, 40), kBlue);
  EXPECT_EQ(At(5, 5), GetSysColor(COLOR_BACKGROUND));

  display_->RaiseWindow(1);
  EXPECT_EQ(At(35, 35), kRed);
  display_->ShowWindow(1, false);
  EXPECT_EQ(At(15, 15), GetSysColor(COLOR_BACKGROUND));
  EXPECT_EQ(At(35, 35), kBlue);
  display_->DestroyWindow(2);
  EXPECT_EQ(At(35, 35), GetSysColor(COLOR_BACKGROUND));
}

TEST_F(HeadlessTest, OwnedWindowsStayAboveTheirOwner) {
  Open(1, {0, 0, 50, 50}, kRed);
  Open(2, {20, 20, 40, 40}, kBlue, 1);  // modal, owned by 1
  Open(3, {30, 30, 70, 70}, kGreen);
  EXPECT_EQ(At(35, 35), kGreen);
  // From the bottom the order is now 3, 1, 2. Point (35, 35) lies in all three and shows window 2;
  // (45, 45) lies only in 1 and 3, since 2 ends at 39, and shows window 1.
  display_->RaiseWindow(1);
  EXPECT_EQ(At(35, 35), kBlue) << "the owned window came up with its owner";
  EXPECT_EQ(At(45, 45), kRed);
  // Showing an owner that is already visible must not lift it over the window it owns.
  display_->ShowWindow(1, true);
  EXPECT_EQ(At(25, 25), kBlue);
}

TEST_F(HeadlessTest, MovesAndClipsAtTheScreenEdges) {
  Open(1, {0, 0, 20, 20}, kRed);
  // The window now spans -10 to 9, so its picture's point (10, 10) lands on the screen's corner.
  display_->MoveWindow(1, {-10, -10, 10, 10});
  EXPECT_EQ(At(0, 0), kRed);
  EXPECT_EQ(At(10, 10), GetSysColor(COLOR_BACKGROUND));
  display_->MoveWindow(1, {90, 70, 110, 90});
  EXPECT_EQ(At(99, 79), kRed);
  EXPECT_EQ(At(89, 79), GetSysColor(COLOR_BACKGROUND));
  // Grown but not yet repainted: what was painted, no more.
  display_->MoveWindow(1, {0, 0, 40, 40});
  // The picture is still 20 by 20, so 19 is its last painted column and row; (25, 25) is inside
  // the window but has no picture.
  EXPECT_EQ(At(19, 19), kRed);
  EXPECT_EQ(At(25, 25), GetSysColor(COLOR_BACKGROUND));
}

TEST_F(HeadlessTest, UnknownWindowsAreIgnored) {
  // No window 42 was created: each call must do nothing, and none may leave a window or an event
  // behind.
  display_->ShowWindow(42, true);
  display_->MoveWindow(42, {0, 0, 5, 5});
  display_->Present(42, Surface(5, 5, kRed));
  display_->RaiseWindow(42);
  display_->DestroyWindow(42);
  InputEvent e;
  EXPECT_FALSE(display_->PollEvent(e));
  EXPECT_EQ(display_->WakeDescriptor(), -1);
  EXPECT_EQ(At(2, 2), GetSysColor(COLOR_BACKGROUND));
}

TEST(VirtualScreen, SizeFromW16Screen) {
  struct Case {
    const char* value;
    SIZE size;
  } const cases[] = {
      {"800x600", {800, 600}}, {"1024x768", {1024, 768}}, {"", {640, 480}},
      {"wide", {640, 480}},    {"800x600x", {640, 480}},  {"10x10", {640, 480}},
      {"-800x600", {640, 480}},
  };
  // Malformed text falls back to 640x480, and so does 10x10, although it is well formed.
  for (const Case& c : cases) {
    setenv("W16_SCREEN", c.value, 1);
    EXPECT_EQ(VirtualScreenSize(), c.size) << c.value;
  }
  // This tests the unset case, and also keeps the last value from reaching later tests in the same
  // process.
  unsetenv("W16_SCREEN");
  EXPECT_EQ(VirtualScreenSize(), (SIZE{640, 480}));
}

}  // namespace
