// The sdl backend on a private X server: the window is a real X window of the right size
// and place, shows exactly the picture w16 painted, delivers clicks and keys, and an idle
// program does not spin. Skipped where Xvfb cannot start.

#include <gtest/gtest.h>
#include <sstream>
#include <thread>

#include "display/child_process.h"
#include "display/x_server.h"
#include "display/x_tools.h"
#include "platform/display/display.h"
#include "platform/gdi/rect.h"
#include "support/temp_dir.h"

namespace display_test {
namespace {

using namespace w16;

constexpr int kTimeoutMs = 15000;
// Place and size must agree with the rectangle in the probe: 40 + 200 = 240 and 30 + 120 = 150.
constexpr POINT kWindowPlace{40, 30};
constexpr SIZE kWindowSize{200, 120};
// The probe's second window, owned by the first and overlapping its lower right corner.
constexpr RECT kOwnedPlace{200, 120, 280, 170};
// The probe fills its owned window with this same colour; the screenshot test counts pixels by it.
constexpr COLORREF kOwnedColor = RGB(0, 255, 0);

class SdlDisplayTest : public ::testing::Test {
 protected:
  // SetUp runs after construction, so an override in a derived fixture already takes effect there.
  virtual int Scale() const { return 1; }

  void SetUp() override {
    const int scale = Scale();
    if (!x_.Running()) GTEST_SKIP() << "Xvfb could not start here, so the sdl backend is not tested";
    probe_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{SDL_PROBE, dir_ / "window.png"},
        std::vector<std::string>{x_.Env(), "W16_UI=sdl", "W16_SCALE=" + std::to_string(scale),
                                 SDL_RUN_LSAN_OPTIONS});
    // The lines are awaited in the order the probe prints them. It writes the picture before it
    // prints "ready", so the file is complete when ReadPng opens it.
    ASSERT_TRUE(probe_->WaitForLine("backend sdl", kTimeoutMs))
        << "SDL did not start on Xvfb " << x_.Display() << ":\n" << probe_->Transcript();
    ASSERT_TRUE(probe_->WaitForLine("ready", kTimeoutMs)) << probe_->Transcript();
    ASSERT_TRUE(ReadPng(dir_ / "window.png", picture_));
  }

  // The next reported event whose line starts with `prefix` (others are passed over).
  std::string NextEvent(const std::string& prefix) {
    // Lines passed over are gone, so a test must ask for events in the order they arrive. The time
    // limit holds for each line, not for the whole search; when it runs out or the output ends,
    // "(none)" makes the comparison fail with a readable message.
    while (auto line = probe_->ReadLine(kTimeoutMs)) {
      if (line->rfind(prefix, 0) == 0) return *line;
    }
    return "(none)";
  }

  // A window that is not found gives an empty rectangle, which fails the size checks.
  RECT ProbeWindow() { return FindXWindow(x_, "^w16 probe$").value_or(RECT{}); }

  // Members are destroyed in reverse order: the probe is stopped before its directory and its X
  // server go.
  XServer x_;
  testing_support::TempDir dir_;
  std::unique_ptr<ChildProcess> probe_;
  Surface picture_;
};

TEST_F(SdlDisplayTest, OpensARealWindowOfTheRightSizeAndPlace) {
  EXPECT_EQ(ProbeWindow(), (RECT{kWindowPlace.x, kWindowPlace.y, kWindowPlace.x + kWindowSize.cx,
                                 kWindowPlace.y + kWindowSize.cy}));
}

TEST_F(SdlDisplayTest, ScreenshotMatchesThePaintedPicturesAndTheOwnedWindowStaysInFront) {
  const Surface shot = XScreenshot(x_, dir_ / "screen.png");
  // The X server's screen is 800 wide, while a failed screenshot leaves an empty surface.
  ASSERT_EQ(shot.width, 800) << "no screenshot";
  int different = 0, ownedShown = 0;
  for (int y = 0; y < picture_.height; ++y) {
    for (int x = 0; x < picture_.width; ++x) {
      const POINT screen{kWindowPlace.x + x, kWindowPlace.y + y};
      // The owned window starts at (200, 120) and the main one ends at (240, 150), so 40 by 30
      // pixels of the main picture are covered. They must be green instead of matching the
      // picture.
      if (PtInRect(&kOwnedPlace, screen)) {
        ownedShown += shot.GetPixel(screen.x, screen.y) == kOwnedColor;
      } else {
        different += shot.GetPixel(screen.x, screen.y) != picture_.GetPixel(x, y);
      }
    }
  }
  EXPECT_EQ(different, 0);
  EXPECT_EQ(ownedShown, 40 * 30) << "the owner was raised after its owned window was shown";
}

TEST_F(SdlDisplayTest, FocusGivenByTheHostIsReportedButNotTheProgramsOwn) {
  // The probe gave its main window the focus itself: no news. Focus moved from outside is.
  std::istringstream ids(RunX(x_, {"xdotool", "search", "--name", "^w16 probe owned$"}).out);
  std::string owned;
  ASSERT_TRUE(std::getline(ids, owned));
  RunX(x_, {"xdotool", "windowfocus", owned});
  // Had the probe's own activation been reported, a line for window 1 would come first and fail
  // this comparison.
  EXPECT_EQ(NextEvent("Activated"), "Activated window=2 x=0 y=0 key=0 char=0");
}

TEST_F(SdlDisplayTest, ClicksAndDoubleClicksReachTheProgram) {
  // The point lies in the main window, clear of the owned one. Events carry screen coordinates:
  // relative to the window it would be (60, 69).
  XClick(x_, {100, 99});
  EXPECT_EQ(NextEvent("Mouse"), "MouseDown window=1 x=100 y=99 key=0 char=0");
  EXPECT_EQ(NextEvent("Mouse"), "MouseUp window=1 x=100 y=99 key=0 char=0");
  std::this_thread::sleep_for(std::chrono::milliseconds(600));  // no double click with that one
  // The prefix "Mouse" matches presses, releases and double clicks alike, so the checks below also
  // fix their order: the second press arrives as a double click in place of another MouseDown.
  XClick(x_, {120, 100}, 2);
  EXPECT_EQ(NextEvent("Mouse"), "MouseDown window=1 x=120 y=100 key=0 char=0");
  EXPECT_EQ(NextEvent("Mouse"), "MouseUp window=1 x=120 y=100 key=0 char=0");
  EXPECT_EQ(NextEvent("Mouse"), "MouseDoubleClick window=1 x=120 y=100 key=0 char=0");
}

TEST_F(SdlDisplayTest, KeysArriveAsVirtualKeysAndCharacters) {
  RunX(x_, {"xdotool", "key", "Return"});
  EXPECT_EQ(NextEvent("KeyDown"), "KeyDown window=1 x=0 y=0 key=13 char=0");
  EXPECT_EQ(NextEvent("Char"), "Char window=1 x=0 y=0 key=13 char=13");
  // The key is reported by its virtual key, 65 for the letter A, and the character separately as
  // 97, the small letter.
  RunX(x_, {"xdotool", "type", "a"});
  EXPECT_EQ(NextEvent("KeyDown"), "KeyDown window=1 x=0 y=0 key=65 char=0");
  EXPECT_EQ(NextEvent("Char"), "Char window=1 x=0 y=0 key=0 char=97");
}

class ScaledSdlDisplayTest : public SdlDisplayTest {
 protected:
  int Scale() const override { return 2; }
};

TEST_F(ScaledSdlDisplayTest, EnlargesTheWindowButNotTheCoordinates) {
  const RECT window = ProbeWindow();
  EXPECT_EQ(window.right - window.left, 2 * kWindowSize.cx);
  EXPECT_EQ(window.left, 2 * kWindowPlace.x);
  const Surface shot = XScreenshot(x_, dir_ / "screen.png");
  ASSERT_EQ(shot.width, 800);
  int different = 0;
  for (int y = 0; y < picture_.height; ++y) {
    for (int x = 0; x < picture_.width; ++x) {
      const POINT screen{kWindowPlace.x + x, kWindowPlace.y + y};
      // The owned window hides this part of the picture.
      if (PtInRect(&kOwnedPlace, screen)) continue;
      // Each picture pixel becomes a 2 by 2 block, and its lower right pixel is the one compared:
      // screen point (40, 30) is read at (81, 61).
      different += shot.GetPixel(2 * screen.x + 1, 2 * screen.y + 1) != picture_.GetPixel(x, y);
    }
  }
  EXPECT_EQ(different, 0);
  // X gets the click at (200, 198), and the program must see it divided by the scale.
  XClick(x_, {2 * 100, 2 * 99});
  EXPECT_EQ(NextEvent("MouseDown"), "MouseDown window=1 x=100 y=99 key=0 char=0");
}

TEST_F(SdlDisplayTest, AnIdleWindowUsesNoMeasurableCpu) {
  // Work left over from starting up should not count in the measurement.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_LT(CpuShareOver(probe_->Pid(), 5), 0.01);
}

}  // namespace
}  // namespace display_test
