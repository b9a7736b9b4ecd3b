// w16 autoplay, the real watcher: a medium appearing in a cdrom drive starts tuvo for that
// drive once, as settings say, and a mount anywhere else starts nothing. Mounts need root.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "host_tools.h"
#include "kernel/dos_fixture.h"
#include "support/run.h"
#include "support/temp_dir.h"
#include "support/trace_log.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

constexpr int kTimeoutMs = 15000;
constexpr const char* kTuvoForD = "tuvo\" args=\"/DD:\"";

}  // namespace

class Autoplay : public DosFixture {
 protected:
  void SetUp() override {
    DosFixture::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs on a drive's folder needs root";
    fs::create_directories(disc());
    fs::create_directories(root / "elsewhere");
  }
  void TearDown() override {
    EndTracedProcesses(trace);
    UnmountAllUnder(root.path());
    DosFixture::TearDown();
  }

  // Starts the watcher with [Drive D] and [Autoplay] lines and waits until it watches.
  void StartWatcher(const std::string& driveD, const std::string& autoplay, const std::string& script = "",
                    const std::string& ui = "W16_UI=headless") {
    WriteIni(driveD + "[Autoplay]\n" + autoplay);
    std::vector<std::string> env{"W16_TRACE=" + trace, ui, "XDG_RUNTIME_DIR=" + root.path()};
    if (!script.empty()) {
      WriteFile(root / "script.txt", script);
      env.push_back("W16_SCRIPT=" + (root / "script.txt"));
    }
    ASSERT_GT(SpawnProgram("w16", {"autoplay", "--foreground"}, env), 0);
    ASSERT_TRUE(WaitForTraceText(trace, "autoplay-watch drives=\"D:\"", kTimeoutMs));
  }

  void MountTmpfs(const std::string& folder) {
    const auto r = RunTool("mount", {"-t", "tmpfs", "tmpfs", folder});
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }

  int Count(const std::string& text) { return CountLines(ReadTrace(trace), text); }

  // A killed watcher lets go of the root's lock only once the kernel has taken it down.
  void EndWatcher() {
    EndTracedProcesses(trace);
    const int fd = ::open((root / "autoplay.lock").c_str(), O_RDONLY | O_CLOEXEC);
    for (int i = 0; fd >= 0 && i < 100 && ::flock(fd, LOCK_EX | LOCK_NB) != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (fd >= 0) ::close(fd);
  }

  // The watcher has seen every change made so far once it has acted on a later one; for
  // the last change of a test there is nothing later, so it gets time to act wrongly.
  void LetItSettle() { std::this_thread::sleep_for(std::chrono::milliseconds(800)); }

  std::string trace = root / "trace.txt";
};

TEST_F(Autoplay, StartsTuvoOnceForAMountOnACdromDrive) {
  StartWatcher("Label=PHOTOS\n", "Ask=no\n");
  MountTmpfs(root / "elsewhere");
  MountTmpfs(disc());
  ASSERT_TRUE(WaitForTraceText(trace, kTuvoForD, kTimeoutMs)) << ReadFile(trace);
  // A later change to the mount table is no new disc.
  RunTool("umount", {root / "elsewhere"});
  MountTmpfs(root / "c");
  LetItSettle();
  const auto lines = ReadTrace(trace);
  EXPECT_EQ(CountLines(lines, kTuvoForD), 1);
  EXPECT_EQ(CountLines(lines, "autoplay drive="), 1) << "a mount outside the cdrom drives counted";
  ExpectInOrder(lines, {"autoplay drive=\"D:\" label=\"PHOTOS\" action=\"started\" command=\"tuvo /D%1\""});
}

TEST_F(Autoplay, FolderThatMerelyAppearsIsNoDisc) {
  fs::remove(disc());
  StartWatcher("Label=PHOTOS\n", "Ask=no\n");
  fs::create_directories(disc());
  MountTmpfs(root / "elsewhere");
  LetItSettle();
  EXPECT_EQ(Count("autoplay drive="), 0);
}

TEST_F(Autoplay, SettingsDecideWhetherToAskAndStart) {
  const std::string question = "message \"Start tuvo for the disc PHOTOS in drive D:?\"\n";
  struct Case {
    const char* settings;
    std::string script;
    const char* action;
    int tuvoStarts;
  } cases[] = {
      {"", question + "answer Yes\n", "started", 1},
      {"Ask=yes\n", question + "answer No\n", "declined", 0},
      {"Enabled=no\nAsk=no\n", "", "disabled", 0},
      {"Ask=no\nCommand=no-such-program /D%1\n", "", "not found", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    StartWatcher("Label=PHOTOS\n", c.settings, c.script);
    MountTmpfs(disc());
    ASSERT_TRUE(WaitForTraceText(trace, "action=\"" + std::string(c.action) + "\"", kTimeoutMs)) << ReadFile(trace);
    if (c.tuvoStarts > 0) {
      ASSERT_TRUE(WaitForTraceText(trace, kTuvoForD, kTimeoutMs));
    }
    LetItSettle();
    EXPECT_EQ(Count(kTuvoForD), c.tuvoStarts);
    EXPECT_EQ(Count("script-fail"), 0);
    EndWatcher();
    UnmountAllUnder(root.path());
    fs::remove(trace);
  }
}

// A display named in the environment that nobody serves (the session ended, or it was never
// there) leaves each disc alone; the watcher keeps watching for the next.
TEST_F(Autoplay, UnreachableDisplayLeavesEachDiscAlone) {
  StartWatcher("Label=PHOTOS\n", "Ask=yes\n", "", "DISPLAY=:64999");
  for (int n = 1; n <= 2; ++n) {
    MountTmpfs(disc());
    for (int waited = 0; Count("action=\"unasked\"") < n && waited < kTimeoutMs; waited += 50)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    RunTool("umount", {disc()});
    LetItSettle();
  }
  const auto lines = ReadTrace(trace);
  EXPECT_EQ(CountLines(lines, "action=\"unasked\""), 2) << ReadFile(trace);
  int watcher = 0;
  for (const TraceLine& line : lines) {
    if (line.event.starts_with("autoplay-watch")) watcher = line.pid;
    EXPECT_FALSE(line.pid == watcher && line.event.starts_with("exit")) << "the watcher ended";
  }
  EXPECT_EQ(Count(kTuvoForD), 0);
}

TEST_F(Autoplay, InsertedImageStartsTuvoForItsDrive) {
  const std::string iso = MakeIso(root.path(), "PHOTOS", {{"VIEWER.EXE", "x"}});
  ASSERT_FALSE(iso.empty());
  StartWatcher("", "Ask=no\n");
  const auto inserted = RunProgram("w16", {"insert", "D:", iso});
  ASSERT_EQ(inserted.exitCode, 0) << inserted.err;
  ASSERT_TRUE(WaitForTraceText(trace, kTuvoForD, kTimeoutMs)) << ReadFile(trace);
  LetItSettle();
  EXPECT_EQ(Count(kTuvoForD), 1);
  EXPECT_EQ(Count("autoplay drive=\"D:\" label=\"PHOTOS\" action=\"started\""), 1);
}

TEST_F(Autoplay, OneWatcherPerRoot) {
  StartWatcher("", "Ask=no\n");
  const auto second = RunProgram("w16", {"autoplay", "--foreground"});
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_NE(second.err.find("already watching"), std::string::npos) << second.err;
}

TEST_F(Autoplay, StatusAndStop) {
  StartWatcher("", "Ask=no\n");
  int watcher = 0;
  for (const TraceLine& line : ReadTrace(trace))
    if (line.event.starts_with("autoplay-watch")) watcher = line.pid;
  const auto running = RunProgram("w16", {"autoplay", "--status"});
  EXPECT_EQ(running.exitCode, 0);
  EXPECT_NE(running.out.find("watching for " + root.path() + " (process " + std::to_string(watcher) + ")"),
            std::string::npos)
      << running.out;

  const auto stopped = RunProgram("w16", {"autoplay", "--stop"});
  EXPECT_EQ(stopped.exitCode, 0) << stopped.err;
  EXPECT_NE(stopped.out.find("stopped watching"), std::string::npos) << stopped.out;
  const auto after = RunProgram("w16", {"autoplay", "--status"});
  EXPECT_EQ(after.exitCode, 1);
  EXPECT_NE(after.out.find("not watching for " + root.path()), std::string::npos) << after.out;
  EXPECT_EQ(RunProgram("w16", {"autoplay", "--stop"}).exitCode, 0) << "stopping twice is no error";
  // A new watcher takes the root at once.
  fs::remove(trace);
  StartWatcher("", "Ask=no\n");
}

// A tuvo already running for the drive (waiting at a dialog) is not joined by a second one;
// it is the one brought forward, which on the virtual screen has no host window to raise.
TEST_F(Autoplay, TuvoAlreadyRunningForTheDriveIsNotStartedAgain) {
  StartWatcher("Label=PHOTOS\n", "Ask=no\n");
  const int tuvo =
      SpawnProgram("tuvo", {"/DD:"}, {"W16_TRACE=" + trace, "W16_UI=headless", "XDG_RUNTIME_DIR=" + root.path()});
  ASSERT_GT(tuvo, 0);
  ASSERT_TRUE(WaitForTraceText(trace, "window-show", kTimeoutMs)) << ReadFile(trace);
  MountTmpfs(disc());
  ASSERT_TRUE(WaitForTraceText(trace, "action=\"running\"", kTimeoutMs)) << ReadFile(trace);
  ASSERT_TRUE(WaitForTraceText(trace, "autoplay-forward", kTimeoutMs)) << ReadFile(trace);
  EXPECT_EQ(Count("autoplay-forward pid=" + std::to_string(tuvo) + " result=\"no display\""), 1) << ReadFile(trace);
  LetItSettle();
  EXPECT_EQ(Count(kTuvoForD), 1);
}

// The same command running for another root (another user's setup, another test) is not
// this root's tuvo.
TEST_F(Autoplay, TuvoOfAnotherRootDoesNotHoldBackThisOne) {
  StartWatcher("Label=PHOTOS\n", "Ask=no\n");
  testing_support::TempDir other;
  fs::create_directories(other / "disc");
  WriteFile(other / "w16.ini", "[Drives]\nC=" + other / "c" + "\nD=" + other / "disc" + "\n[Drive D]\nType=cdrom\n");
  ASSERT_GT(SpawnProgram("tuvo", {"/DD:"},
                         {"W16_ROOT=" + other.path(), "W16_TRACE=" + trace, "W16_UI=headless",
                          "XDG_RUNTIME_DIR=" + other.path()}),
            0);
  ASSERT_TRUE(WaitForTraceText(trace, "window-show", kTimeoutMs)) << ReadFile(trace);
  MountTmpfs(disc());
  ASSERT_TRUE(WaitForTraceText(trace, "action=\"started\"", kTimeoutMs)) << ReadFile(trace);
}
