// WinExec error codes and starts, GetModuleUsage over several instances, the wait for a
// program's end, and GetModuleFileName of a program started through a link.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "dos_fixture.h"
#include "platform/kernel/current_directory.h"
#include "platform/kernel/dos_errors.h"
#include "platform/kernel/event_wait.h"
#include "platform/kernel/module_file.h"
#include "platform/kernel/module_usage.h"
#include "platform/kernel/program_processes.h"
#include "platform/kernel/win_exec.h"

using namespace w16;
namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

// Runs until the file named by its first argument exists: as a shell file for a handler,
// and as a host script.
const std::string kWaitLoop = "while [ ! -e \"$1\" ]; do sleep 0.02; done\n";
// The same loop serves in two ways: with the "#!" line the host can start it directly, and without
// it only a handler can run it. It has to stay below kWaitLoop, which must be initialized first.
const std::string kWaiter = "#!/bin/sh\n" + kWaitLoop;

// The execute permission is what makes the file a host program here. Tests that want a file the
// host will not start use WriteFile alone.
void WriteProgram(const std::string& path, const std::string& text) {
  WriteFile(path, text);
  fs::permissions(path, fs::perms::owner_all);
}

// Waits for the program's end the way a launcher does, with a limit so that a fault
// fails the test instead of hanging it.
bool EndsWithin(std::uint16_t instance, int ms) {
  // The usage is read only once the wait has reported the end, so both views of the program have
  // to agree.
  return WaitForProgramEnd(instance, ms) == ProgramWait::Ended && GetModuleUsage(instance) == 0;
}

}  // namespace

class WinExecTest : public DosFixture {
 protected:
  void SetUp() override {
    DosFixture::SetUp();
    fs::create_directories(c() + "/sub");
    ASSERT_TRUE(DosChangeDir("C:\\"));
  }
  // This only names the file. A waiter runs until the test creates it, so a test that starts one
  // must write the file before it ends.
  std::string Stop(const char* name) { return root / name; }
};

TEST_F(WinExecTest, ErrorCodes) {
  WriteFile(c() + "/data.txt", "text");
  WriteFile(c() + "/app.exe", "MZ\x90");
  WriteFile(c() + "/noexec", "#!/bin/sh\n");
  // The handlers text becomes the body of the [Handlers] section. APP.EXE shows its effect:
  // without a handler the result is ERROR_BAD_FORMAT, and with one whose runner does not exist it
  // is ERROR_FILE_NOT_FOUND.
  struct Case {
    const char* cmdLine;
    const char* handlers;
    int result;
  } cases[] = {
      {"", "", ERROR_FILE_NOT_FOUND},
      {"   ", "", ERROR_FILE_NOT_FOUND},
      {"C:\\NOPE.EXE", "", ERROR_FILE_NOT_FOUND},
      {"NOSUCHPROGRAM_W16", "", ERROR_FILE_NOT_FOUND},
      {"C:\\SUB", "", ERROR_FILE_NOT_FOUND},
      {"C:\\NODIR\\X.EXE", "", ERROR_PATH_NOT_FOUND},
      {"Q:\\X.EXE", "", ERROR_PATH_NOT_FOUND},
      {"D:\\VIEW.EXE /x", "", ERROR_PATH_NOT_FOUND},
      {"C:\\NOEXEC", "", ERROR_ACCESS_DENIED},
      {"C:\\DATA.TXT", "", ERROR_BAD_FORMAT},
      {"C:\\APP.EXE", "", ERROR_BAD_FORMAT},
      {"C:\\APP", "", ERROR_BAD_FORMAT},  // found as APP.EXE
      {"C:\\APP.EXE", "EXE=/nonexistent/runner\n", ERROR_FILE_NOT_FOUND},
      {"C:\\APP.EXE", "EXE=no-such-runner-w16 --flag\n", ERROR_FILE_NOT_FOUND},
  };
  for (const Case& c : cases) {
    // The settings are written anew for each case, so a handler from one case cannot change the
    // result of the next.
    WriteIni(std::string("[Handlers]\n") + c.handlers);
    EXPECT_EQ(WinExec(c.cmdLine, 1), c.result) << c.cmdLine;
  }
}

TEST_F(WinExecTest, StartsInANewSessionInTheCurrentDirectory) {
  // The script writes three lines to its first argument: its folder, its other two arguments and
  // its session id, which is the sixth field of /proc/<pid>/stat. The name "report" has no blank
  // that would shift the fields.
  WriteProgram(c() + "/sub/report", "#!/bin/sh\n{ pwd; echo \"$2|$3\"; cut -d' ' -f6 /proc/$$/stat; } > \"$1\"\n");
  ASSERT_TRUE(DosChangeDir("C:\\SUB"));
  const std::string out = root / "out";
  const std::uint16_t h = WinExec("REPORT " + out + "  two\tthree", 1);
  ASSERT_GE(h, 32);
  ASSERT_TRUE(EndsWithin(h, 5000));
  std::istringstream lines(ReadFile(out));
  std::string folder, args, session;
  std::getline(lines, folder);
  std::getline(lines, args);
  std::getline(lines, session);
  // Both paths are made canonical because pwd may spell the same folder differently when a link
  // lies on the way.
  EXPECT_EQ(fs::canonical(folder), fs::canonical(c() + "/sub"));
  EXPECT_EQ(args, "two|three") << "split at blanks, no shell";
  EXPECT_NE(session, std::to_string(::getsid(0)));
}

TEST_F(WinExecTest, FindsBareNamesInOrder) {
  WriteProgram(c() + "/WINDOWS/wintool", "#!/bin/sh\necho windows > \"$1\"\n");
  WriteProgram(c() + "/tool.exe", "#!/bin/sh\necho current > \"$1\"\n");
  struct Case {
    const char* name;
    const char* ran;
  } cases[] = {{"WINTOOL", "windows\n"}, {"tool", "current\n"}, {"TOOL.EXE", "current\n"}};
  for (const Case& c : cases) {
    const std::string out = root / "out";
    // Two cases in a row expect "current", so without the removal the output of the earlier one
    // could pass for that of a program that wrote nothing.
    fs::remove(out);
    const std::uint16_t h = WinExec(std::string(c.name) + " " + out, 1);
    ASSERT_GE(h, 32) << c.name;
    ASSERT_TRUE(EndsWithin(h, 5000)) << c.name;
    EXPECT_EQ(ReadFile(out), c.ran) << c.name;
  }
  const std::uint16_t h = WinExec("true", 1);  // from the host's PATH
  EXPECT_GE(h, 32);
  EXPECT_TRUE(EndsWithin(h, 5000));
}

TEST_F(WinExecTest, FilesThatAreNotHostProgramsGoToTheirHandler) {
  WriteIni("[Handlers]\nBAT=/bin/sh\n");
  // The file has no execute permission and no "#!" line, so it runs only through the handler,
  // which gets the file first and then the arguments: $1 is "first" and $2 the output path.
  WriteFile(c() + "/run.bat", "echo \"ran $1\" > \"$2\"\n");
  const std::string out = root / "out";
  const std::uint16_t h = WinExec("c:\\RUN.BAT first " + out, 1);
  ASSERT_GE(h, 32);
  ASSERT_TRUE(EndsWithin(h, 5000));
  EXPECT_EQ(ReadFile(out), "ran first\n");
}

TEST_F(WinExecTest, UsageCountsEveryInstanceAndTheWaitLastsUntilTheLast) {
  WriteProgram(c() + "/waiter", kWaiter);
  const std::uint16_t first = WinExec("C:\\WAITER " + Stop("a"), 1);
  const std::uint16_t second = WinExec("C:\\WAITER " + Stop("b"), 1);
  ASSERT_GE(first, 32);
  ASSERT_GE(second, 32);
  EXPECT_NE(first, second);
  // The count goes by program file and not by handle, so either handle reports both instances.
  EXPECT_EQ(GetModuleUsage(first), 2);
  EXPECT_EQ(GetModuleUsage(second), 2);
  WriteFile(Stop("a"), "");
  // The first program has seen its stop file by now, as it looks every 20 ms. The wait on its
  // handle still times out, because it covers the other instance of the same file.
  EXPECT_EQ(WaitForProgramEnd(first, 300), ProgramWait::TimedOut) << "the second instance still runs";
  EXPECT_EQ(GetModuleUsage(first), 1);
  WriteFile(Stop("b"), "");
  EXPECT_TRUE(EndsWithin(first, 5000));
  EXPECT_EQ(GetModuleUsage(second), 0);
  EXPECT_EQ(GetModuleUsage(0), 0);
  EXPECT_EQ(GetModuleUsage(9999), 0);
}

TEST(ProgramProcesses, TheCallerIsNeverAnInstanceOfWhatItWaitsFor) {
  // This test program runs its own file, and so does a child forked from it: the child is an
  // instance, the caller (who would wait for it) is not.
  FileId self;
  ASSERT_TRUE(FileIdOf("/proc/self/exe", self));
  const pid_t child = ::fork();
  if (child == 0) {
    ::pause();
    _exit(0);
  }
  const std::set<pid_t> instances = ProgramProcesses(self);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // Membership is checked rather than the whole set, since other runs of this test program may be
  // going on at the same time.
  EXPECT_TRUE(instances.contains(child));
  EXPECT_FALSE(instances.contains(::getpid()));
}

TEST_F(WinExecTest, UsageOfAFileRunByAHandler) {
  WriteIni("[Handlers]\nBAT=/bin/sh\n");
  WriteFile(c() + "/wait.bat", kWaitLoop);
  const std::uint16_t first = WinExec("C:\\WAIT.BAT " + Stop("a"), 1);
  // Both instances wait for the same stop file, so writing it once ends the two.
  const std::uint16_t second = WinExec("C:\\WAIT.BAT " + Stop("a"), 1);
  ASSERT_GE(first, 32);
  ASSERT_GE(second, 32);
  EXPECT_EQ(GetModuleUsage(first), 2);
  WriteFile(Stop("a"), "");
  EXPECT_TRUE(EndsWithin(first, 5000));
}

TEST_F(WinExecTest, WaitReturnsWhenAMessageArrives) {
  WriteProgram(c() + "/waiter", kWaiter);
  const std::uint16_t h = WinExec("C:\\WAITER " + Stop("a"), 1);
  ASSERT_GE(h, 32);
  // The eventfd starts at zero and becomes readable only when the thread writes to it, which
  // stands in for an arriving message.
  const int queue = ::eventfd(0, EFD_CLOEXEC);
  AddWakeSource(queue);
  std::thread poster([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::uint64_t one = 1;
    EXPECT_EQ(::write(queue, &one, sizeof one), static_cast<ssize_t>(sizeof one));
  });
  EXPECT_EQ(WaitForProgramEnd(h, 5000), ProgramWait::MessageWaiting);
  // The thread must be finished before the descriptor is closed, or its write could go to a closed
  // one.
  poster.join();
  RemoveWakeSource(queue);
  ::close(queue);
  // The message ended only the wait: the program still runs and needs its stop file.
  EXPECT_EQ(GetModuleUsage(h), 1);
  WriteFile(Stop("a"), "");
  EXPECT_TRUE(EndsWithin(h, 5000));
}

TEST_F(WinExecTest, AProgramThatEndsAtOnceIsAStart) {
  // "false" exits at once with status 1. That status is not taken for a failed start, and the
  // handle remains usable for the wait even if the program is already gone.
  const std::uint16_t h = WinExec("false", 1);
  EXPECT_GE(h, 32);
  EXPECT_TRUE(EndsWithin(h, 5000));
}

// The child half of the next test: it reports its module file name when asked to.
TEST(ModuleFileName, Report) {
  const char* out = std::getenv("W16_TEST_MODULE_OUT");
  if (out == nullptr) GTEST_SKIP() << "run by ThroughALinkNamesTheLink";
  WriteFile(out, GetModuleFileName(79) + "|" + GetModuleFileName(5));
}

TEST_F(WinExecTest, ModuleFileNameThroughALinkNamesTheLink) {
  fs::create_directories(c() + "/disk");
  // The link gets the real path of the test program. A link to /proc/self/exe itself would lead to
  // whatever process follows it.
  fs::create_symlink(fs::read_symlink("/proc/self/exe"), c() + "/disk/setup");
  const std::string out = root / "module";
  ASSERT_TRUE(RunTestInChild("disk/setup", c(), "ModuleFileName.Report", {"W16_TEST_MODULE_OUT=" + out}));
  // The second name was asked for with a size of 5 and has four characters, "C:\D", as the closing
  // zero takes the fifth place.
  EXPECT_EQ(ReadFile(out), "C:\\DISK\\SETUP|C:\\D");
}
