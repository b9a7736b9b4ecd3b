// setup on a private X server with a window manager, through the sdl backend: while files
// are copied, the real X screen (not the program's own surface) shows the copy dialog, its
// caption and a bar that grows. The program is stopped at two points of the copy to take
// the pictures, as a person would see it at those moments. Skipped where Xvfb or the
// window manager cannot start.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "copy_on_screen.h"
#include "display/child_process.h"
#include "display/x_server.h"
#include "display/x_tools.h"
#include "support/run.h"
#include "support/temp_dir.h"

using namespace testing_support;
using namespace display_test;
namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 30;
constexpr std::size_t kFileSize = 2 * 1024 * 1024;

using installer_test::CopiedName;

class CopyOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x_.Running()) GTEST_SKIP() << "Xvfb could not start here";
    if (!fs::exists("/usr/bin/openbox")) GTEST_SKIP() << "no window manager (openbox) here";
    wm_ = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox"}, std::vector<std::string>{x_.Env()});
    installer_test::MakeCopyDisk(dir_.path(), kFiles, kFileSize);
    WriteFile(dir_ / "script.txt",
              "window 100\nsettext 103 \"C:\\\\APP\"\nclick 101\nanswer No\nanswer No\n"
              "message \"Demo setup complete\"\nanswer OK\n");
  }

  // Waits until the trace tells that file `n` was copied, then stops the program there.
  bool StopAfterFile(pid_t pid, int n) {
    const std::string line = "dest=\"C:\\\\APP\\\\" + CopiedName(n) + "\"";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      if (ReadFile(dir_ / "trace.txt").find(line) != std::string::npos) return ::kill(pid, SIGSTOP) == 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  installer_test::BarOnScreen Look(const std::string& name) {
    // What was drawn before the stop needs a moment to reach the server's screen.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return installer_test::FindBar(XScreenshot(x_, dir_ / name));
  }

  XServer x_;
  std::unique_ptr<ChildProcess> wm_;
  TempDir dir_;
  std::string disc_ = dir_ / "disc";
};

TEST_F(CopyOnX, TheCopyDialogAndAGrowingBarAreOnTheScreen) {
  ChildProcess setup({disc_ + "/SETUP.EXE"},
                     {x_.Env(), "W16_UI=sdl", "W16_SCALE=1", "W16_ROOT=" + dir_.path(),
                      "W16_SCRIPT=" + dir_ / "script.txt", "W16_TRACE=" + dir_ / "trace.txt",
                      "XDG_RUNTIME_DIR=" + dir_.path(), "XDG_DATA_HOME=" + dir_ / "data",
                      "XDG_CONFIG_HOME=" + dir_ / "config", SDL_RUN_LSAN_OPTIONS});
  ASSERT_TRUE(StopAfterFile(setup.Pid(), 3)) << ReadFile(dir_ / "trace.txt");
  const installer_test::BarOnScreen early = Look("early.png");
  ::kill(setup.Pid(), SIGCONT);
  ASSERT_TRUE(StopAfterFile(setup.Pid(), kFiles - 1)) << ReadFile(dir_ / "trace.txt");
  const installer_test::BarOnScreen late = Look("late.png");
  ::kill(setup.Pid(), SIGCONT);

  // Files are copied faster than the screen is refreshed (about 60 times a second), so a
  // picture may show the bar the files of one refresh behind (several, on a fast disk);
  // never ahead of the copy. The late picture is taken near the end for that reason.
  EXPECT_TRUE(early.captionFound);
  EXPECT_GT(early.width, 200);
  EXPECT_LT(early.filled, early.width / 2);
  EXPECT_TRUE(late.captionFound);
  EXPECT_EQ(late.width, early.width);
  EXPECT_GT(late.filled, early.filled);
  EXPECT_GT(late.filled, late.width / 2);
  EXPECT_EQ(setup.Wait(), 0);
}

}  // namespace
