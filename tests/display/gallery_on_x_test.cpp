// The gallery dialog on a private X server through the sdl backend: a real window of the
// right size, showing pixel for pixel what the headless display shows, answering clicks and
// keys sent through X, and idle without using the CPU. Skipped where Xvfb cannot start.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "display/child_process.h"
#include "display/x_server.h"
#include "display/x_tools.h"
#include "platform/display/display.h"
#include "platform/gdi/fonts.h"
#include "support/run.h"
#include "support/temp_dir.h"

namespace display_test {
namespace {

using namespace w16;
using testing_support::ReadFile;
using testing_support::WriteFile;

constexpr auto kPatience = std::chrono::seconds(15);
// The gallery template's size and two of its buttons' centres, in dialog units.
constexpr SIZE kDialogUnits{232, 150};
constexpr POINT kAskButton{164, 135};
constexpr POINT kCancelButton{112, 135};
constexpr POINT kOkButton{60, 135};
// The drive combo box's arrow, and the third line of its list once dropped.
constexpr POINT kDriveArrow{86, 70};
constexpr POINT kThirdDrive{60, 97};

// Before the snapshot the gallery's 300 ms timer has changed its status text. A script
// that closes the dialog afterwards lets the program end by itself.
std::string Script(const std::string& snapshot, bool close) {
  return "window 100\nsleep 800\nsnapshot \"" + snapshot + "\"\n" + (close ? "key Esc\n" : "");
}

class GalleryOnXTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gallery_ = testing_support::BinDir() + "/gallery";
    if (!std::filesystem::exists(gallery_)) GTEST_SKIP() << "the gallery program is not built";
    if (!x_.Running()) GTEST_SKIP() << "Xvfb could not start here, so the sdl backend is not tested";
    WriteFile(dir_ / "script.txt", Script(dir_ / "sdl.png", false));
    program_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{gallery_},
        std::vector<std::string>{x_.Env(), "W16_UI=sdl", "W16_SCALE=1", "W16_SCRIPT=" + (dir_ / "script.txt"),
                                 "W16_TRACE=" + (dir_ / "trace.txt"), "XDG_RUNTIME_DIR=" + dir_.path(),
                                 SDL_RUN_LSAN_OPTIONS});
    ASSERT_TRUE(WaitFor([&] { return ReadPng(dir_ / "sdl.png", snapshot_); }))
        << "no snapshot; trace:\n" << ReadFile(dir_ / "trace.txt");
    ASSERT_TRUE(WaitFor([&] {
      window_ = FindXWindow(x_, "^Control Gallery$").value_or(RECT{});
      return !IsRectEmpty(&window_);
    })) << "no X window named Control Gallery";
  }

  template <typename Check>
  bool WaitFor(Check check) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
      if (check()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  bool TraceHas(const std::string& text) {
    return WaitFor([&] { return ReadFile(dir_ / "trace.txt").find(text) != std::string::npos; });
  }

  // A point of the dialog's client area in dialog units, on the X screen. The frame is as
  // wide at the bottom as at the sides; the caption is the rest of the top.
  POINT OnScreen(POINT dialogUnits) {
    const SIZE base = GetFontDialogBaseUnits(GetDialogFont());
    RECT client{0, 0, kDialogUnits.cx, kDialogUnits.cy};
    MapDialogRect(base, &client);
    const int frame = (window_.right - window_.left - client.right) / 2;
    const int top = window_.bottom - frame - client.bottom;
    return POINT{window_.left + frame + dialogUnits.x * base.cx / 4, top + dialogUnits.y * base.cy / 8};
  }

  XServer x_;
  testing_support::TempDir dir_;
  std::string gallery_;
  std::unique_ptr<ChildProcess> program_;
  Surface snapshot_;
  RECT window_{};
};

TEST_F(GalleryOnXTest, ARealWindowShowingWhatTheHeadlessDisplayShows) {
  RECT dialog{0, 0, kDialogUnits.cx, kDialogUnits.cy};
  MapDialogRect(GetFontDialogBaseUnits(GetDialogFont()), &dialog);
  EXPECT_GT(window_.right - window_.left, dialog.right) << "the client area and a frame";
  EXPECT_LT(window_.right - window_.left, dialog.right + 20);

  // The same dialog, headless on a virtual screen the size of the X screen.
  WriteFile(dir_ / "headless.txt", Script(dir_ / "headless.png", true));
  testing_support::RunProgram(
      "gallery", {}, {"W16_UI=headless", "W16_SCREEN=800x600", "W16_SCRIPT=" + (dir_ / "headless.txt"),
                      "XDG_RUNTIME_DIR=" + dir_.path()});
  Surface headless;
  ASSERT_TRUE(ReadPng(dir_ / "headless.png", headless));

  const Surface shot = XScreenshot(x_, dir_ / "x.png");
  ASSERT_GT(shot.width, 0);
  int differentFromHeadless = 0, differentFromOwnSnapshot = 0;
  for (int y = window_.top; y < window_.bottom; ++y) {
    for (int x = window_.left; x < window_.right; ++x) {
      differentFromHeadless += shot.GetPixel(x, y) != headless.GetPixel(x, y);
      differentFromOwnSnapshot += shot.GetPixel(x, y) != snapshot_.GetPixel(x, y);
    }
  }
  EXPECT_EQ(differentFromHeadless, 0);
  EXPECT_EQ(differentFromOwnSnapshot, 0);
}

TEST_F(GalleryOnXTest, ClicksAndKeysThroughXReachTheProgram) {
  XClick(x_, OnScreen(kAskButton));
  ASSERT_TRUE(TraceHas("messagebox caption=\"Gallery\"")) << ReadFile(dir_ / "trace.txt");
  // The message box, created active, has the keyboard: Enter answers its default, Yes.
  RunX(x_, {"xdotool", "key", "Return"});
  ASSERT_TRUE(TraceHas("messagebox-result value=6")) << ReadFile(dir_ / "trace.txt");
  XClick(x_, OnScreen(kCancelButton));
  EXPECT_TRUE(TraceHas("exit code=0")) << ReadFile(dir_ / "trace.txt");
  EXPECT_EQ(program_->Wait(), 0);
}

TEST_F(GalleryOnXTest, ADroppedListStaysOpenForTheClickThatChooses) {
  // The list is a host window of its own: showing it must not take the dialog's activation,
  // or the list closes before the user can click in it.
  XClick(x_, OnScreen(kDriveArrow));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  XClick(x_, OnScreen(kThirdDrive));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  XClick(x_, OnScreen(kOkButton));
  EXPECT_TRUE(TraceHas("Drive=F:")) << ReadFile(dir_ / "trace.txt");
  RunX(x_, {"xdotool", "key", "Return"});
  EXPECT_EQ(program_->Wait(), 0);
}

TEST_F(GalleryOnXTest, AnIdleDialogUsesUnderOnePercentOfACore) {
  EXPECT_LT(CpuShareOver(program_->Pid(), 5), 0.01);
}

}  // namespace
}  // namespace display_test
