// Autoplay on a private X server with a window manager: a disc whose tuvo already runs
// brings that tuvo's window forward (here from minimized) instead of starting a second one.
// Mounts need root; skipped where Xvfb or the window manager cannot start.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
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

constexpr int kTimeoutMs = 15000;

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

class AutoplayOnX : public DosFixture {
 protected:
  void SetUp() override {
    DosFixture::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs on a drive's folder needs root";
    if (!x_.Running()) GTEST_SKIP() << "Xvfb could not start here";
    if (!fs::exists("/usr/bin/openbox") || !fs::exists("/usr/bin/xdotool"))
      GTEST_SKIP() << "no window manager (openbox) or xdotool here";
    wm_ = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox"}, std::vector<std::string>{x_.Env()});
    // tuvo's windows must be mapped under the window manager, not before it took the screen.
    bool managed = false;
    for (int i = 0; i < 100 && !managed; ++i) {
      managed = RunX(x_, {"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).out.find("window id") != std::string::npos;
      if (!managed) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(managed) << "openbox did not take the screen";
    fs::create_directories(disc());
  }
  void TearDown() override {
    EndTracedProcesses(trace);
    UnmountAllUnder(root.path());
    DosFixture::TearDown();
  }

  std::vector<std::string> Env() const {
    return {"W16_TRACE=" + trace, "W16_UI=sdl", x_.Env(), "XDG_RUNTIME_DIR=" + root.path(), SDL_RUN_LSAN_OPTIONS};
  }

  // The pid owning the active window, 0 while none is active.
  int ActivePid() {
    return std::atoi(Trimmed(RunX(x_, {"xdotool", "getactivewindow", "getwindowpid"}).out).c_str());
  }

  XServer x_;
  std::unique_ptr<ChildProcess> wm_;
  std::string trace = root / "trace.txt";
};

TEST_F(AutoplayOnX, RunningTuvoIsBroughtForward) {
  WriteIni("Label=PHOTOS\n[Autoplay]\nAsk=no\n");
  ASSERT_GT(SpawnProgram("w16", {"autoplay", "--foreground"}, Env()), 0);
  ASSERT_TRUE(WaitForTraceText(trace, "autoplay-watch drives=\"D:\"", kTimeoutMs)) << ReadFile(trace);
  const int tuvo = SpawnProgram("tuvo", {"/DD:"}, Env());
  ASSERT_GT(tuvo, 0);
  ASSERT_TRUE(WaitForTraceText(trace, "window-show", kTimeoutMs)) << ReadFile(trace);

  // Every window of tuvo's goes to the task bar, as a user busy elsewhere leaves it. Its box
  // may show a moment after its main window: windows are minimized until none has been
  // left on the screen for a while.
  int quiet = 0;
  bool shown = false;
  for (int i = 0; i < 150 && quiet < 3; ++i) {
    const std::string windows =
        Trimmed(RunX(x_, {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(tuvo)}).out);
    shown = shown || !windows.empty();
    std::istringstream ids(windows);
    for (std::string id; ids >> id;) RunX(x_, {"xdotool", "windowminimize", "--sync", id});
    quiet = shown && windows.empty() && ActivePid() != tuvo ? quiet + 1 : 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(shown) << "tuvo shows no X window";
  ASSERT_EQ(quiet, 3) << "tuvo's windows did not stay minimized";

  const auto mounted = RunTool("mount", {"-t", "tmpfs", "tmpfs", disc()});
  ASSERT_EQ(mounted.exitCode, 0) << mounted.err;
  ASSERT_TRUE(WaitForTraceText(trace, "autoplay-forward", kTimeoutMs)) << ReadFile(trace);
  EXPECT_EQ(CountLines(ReadTrace(trace), "autoplay-forward pid=" + std::to_string(tuvo) + " result=\"raised\""), 1)
      << ReadFile(trace);
  int active = 0;
  for (int i = 0; i < 50 && active != tuvo; ++i) {
    active = ActivePid();
    if (active != tuvo) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(active, tuvo) << "tuvo's window was not brought forward";
  EXPECT_EQ(CountLines(ReadTrace(trace), "tuvo\" args=\"/DD:\""), 1) << "a second tuvo started";
}
