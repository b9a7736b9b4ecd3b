// Autoplay in a session that has only Wayland (no X display named, or one nobody serves):
// the watcher asks its question on the Wayland compositor, the question is on the screen,
// and the answer starts tuvo. The compositor (weston) runs in a window of a private X server, whose screen the test
// looks at and types into; nothing of ours is told about that X server. Mounts need root;
// skipped where Xvfb or weston cannot start.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "display/child_process.h"
#include "display/x_server.h"
#include "display/x_tools.h"
#include "host_tools.h"
#include "kernel/dos_fixture.h"
#include "support/run.h"
#include "support/temp_dir.h"
#include "support/trace_log.h"

using namespace testing_support;
using namespace display_test;
namespace fs = std::filesystem;

namespace {

constexpr int kTimeoutMs = 20000;
constexpr std::uint32_t kActiveCaption = 0x000080;

// How many pixels of the screen have the colour.
int PixelsOf(const w16::Surface& shot, std::uint32_t colour) {
  int n = 0;
  for (const std::uint32_t p : shot.pixels) n += (p & 0xFFFFFF) == colour;
  return n;
}

}  // namespace

// The X display the watcher is given: none, or one that nobody serves.
class AutoplayOnWayland : public DosFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    DosFixture::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs on a drive's folder needs root";
    if (!x_.Running()) GTEST_SKIP() << "Xvfb could not start here";
    if (!fs::exists("/usr/bin/weston") || !fs::exists("/usr/bin/xdotool"))
      GTEST_SKIP() << "no Wayland compositor (weston) or xdotool here";
    compositor_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"weston", "--backend=x11-backend.so", "--use-pixman", "--socket=" + socket_,
                                 "--width=780", "--height=580", "--idle-time=0"},
        std::vector<std::string>{x_.Env(), "XDG_RUNTIME_DIR=" + root.path(), "WAYLAND_DISPLAY="});
    for (int i = 0; i < 150 && !fs::exists(root / socket_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(fs::exists(root / socket_)) << "weston did not start";
    fs::create_directories(disc());
  }
  void TearDown() override {
    EndTracedProcesses(trace);
    UnmountAllUnder(root.path());
    DosFixture::TearDown();
  }

  XServer x_;
  std::unique_ptr<ChildProcess> compositor_;
  const std::string socket_ = "w16-test-wayland";
  std::string trace = root / "trace.txt";
};

TEST_P(AutoplayOnWayland, TheQuestionIsAskedOnTheCompositorAndAnswered) {
  WriteIni("Label=PHOTOS\n[Autoplay]\nAsk=yes\n");
  ASSERT_GT(SpawnProgram("w16", {"autoplay", "--foreground"},
                         {"W16_TRACE=" + trace, "W16_UI=sdl", std::string("DISPLAY=") + GetParam(), "WAYLAND_DISPLAY=" + socket_,
                          "XDG_RUNTIME_DIR=" + root.path(), SDL_RUN_LSAN_OPTIONS}),
            0);
  ASSERT_TRUE(WaitForTraceText(trace, "autoplay-watch drives=\"D:\"", kTimeoutMs)) << ReadFile(trace);
  EXPECT_EQ(PixelsOf(XScreenshot(x_, root / "before.png"), kActiveCaption), 0);

  const auto mounted = RunTool("mount", {"-t", "tmpfs", "tmpfs", disc()});
  ASSERT_EQ(mounted.exitCode, 0) << mounted.err;
  ASSERT_TRUE(WaitForTraceText(trace, "window-show", kTimeoutMs)) << ReadFile(trace);
  // The question's caption bar reaches the compositor's screen.
  int caption = 0;
  for (int i = 0; i < 100 && caption < 1000; ++i) {
    caption = PixelsOf(XScreenshot(x_, root / "question.png"), kActiveCaption);
    if (caption < 1000) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_GE(caption, 1000) << "the question is not on the screen: " << (root / "question.png");

  // Enter takes the default button, Yes; the pointer over the compositor gives it the keys.
  RunX(x_, {"xdotool", "mousemove", "10", "300"});
  for (int i = 0; i < 50 && CountLines(ReadTrace(trace), "action=\"started\"") == 0; ++i) {
    if (i % 10 == 0) RunX(x_, {"xdotool", "key", "Return"});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(CountLines(ReadTrace(trace), "action=\"started\""), 1) << ReadFile(trace);
  EXPECT_EQ(CountLines(ReadTrace(trace), "action=\"unasked\""), 0) << ReadFile(trace);
}

INSTANTIATE_TEST_SUITE_P(XDisplays, AutoplayOnWayland, ::testing::Values("", ":64999"),
                         [](const auto& info) { return *info.param ? "UnreachableX" : "NoX"; });

// A compositor whose windows could not be shown (here SDL is told to use no renderer, as on
// a system without GL drivers) counts as no display: a program says so and ends rather
// than wait on windows nobody sees.
TEST_P(AutoplayOnWayland, WindowsThatCannotBeShownMeanNoDisplay) {
  // Its errors as its output, and ended if it waits: the fault was a wait for ever.
  const auto run = RunCommand({"sh", "-c", "exec \"$0\" 2>&1", BinDir() + "/tuvo"},
                              {"W16_UI=sdl", std::string("DISPLAY=") + GetParam(),
                               "WAYLAND_DISPLAY=" + socket_, "XDG_RUNTIME_DIR=" + root.path(),
                               "SDL_FRAMEBUFFER_ACCELERATION=0", SDL_RUN_LSAN_OPTIONS},
                              20000);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("no display: set DISPLAY or WAYLAND_DISPLAY"), std::string::npos) << run.out;
}
