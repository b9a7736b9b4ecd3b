// w16 drives, w16 path and w16 exec, run as the real tool.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/close_range.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "kernel/dos_fixture.h"
#include "support/run.h"

using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::WriteFile;
namespace fs = std::filesystem;

using KernelCommands = DosFixture;

namespace {

constexpr int kHangMs = 10000;

// Runs the w16 tool in `folder` like RunProgram, but a run that has not ended within
// kHangMs is killed and reported with exit code -1, so that a hang fails its case instead
// of the whole run. fdLimit > 0 sets the descriptor limit the tool starts with.
testing_support::RunResult RunBounded(const std::vector<std::string>& args, const std::string& folder = ".",
                                      rlim_t fdLimit = 0) {
  testing_support::TempDir io;
  const std::string out = io / "out", err = io / "err";
  std::vector<std::string> argv{testing_support::BinDir() + "/w16"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT, 0644), 1);
    ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT, 0644), 2);
    ::syscall(SYS_close_range, 3U, ~0U, 0U);
    if (::chdir(folder.c_str()) != 0) _exit(126);
    if (fdLimit > 0) {
      const struct rlimit limit{fdLimit, fdLimit};
      ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    ::execv(raw[0], raw.data());
    _exit(127);
  }
  testing_support::RunResult r;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangMs);
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      r.err = ReadFile(err);
      return r;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = ReadFile(out);
  r.err = ReadFile(err);
  return r;
}

}  // namespace

TEST_F(KernelCommands, DrivesListsEveryDrive) {
  InsertDisc();
  WriteIni("Label=PHOTOS2024A\n");
  const auto r = RunProgram("w16", {"drives"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "C:\tfixed\t" + c() + "\tready\t\ta folder\n" +
                       "D:\tcdrom\t" + disc() + "\tready\tPHOTOS20.24A\ta folder holding the disc\n" +
                       "E:\tremovable\t" + root / "floppy" + "\tready\t\ta folder\n" +
                       "N:\tnetwork\t" + root / "net" + "\tready\t\ta folder\n" +
                       "Z:\tfixed\t/\tready\t\ta folder\n");
  fs::remove(disc());
  EXPECT_NE(RunProgram("w16", {"drives"}).out.find("D:\tcdrom\t" + disc() +
                                                   "\tnot ready\t\ta folder holding the disc; not ready: the folder "
                                                   "does not exist (making it inserts the disc)\n"),
            std::string::npos);
}

// A map without a drive that holds the program (the tool here) gains one, so that the
// program has a DOS name for itself, and says so.
TEST_F(KernelCommands, DrivesShowsTheDriveAddedForTheProgram) {
  WriteFile(root / "w16.ini", "[Drives]\nC=" + c() + "\nZ=" + root / "net" + "\n");
  const auto r = RunProgram("w16", {"drives"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "C:\tfixed\t" + c() + "\tready\t\ta folder\n" +
                       "Y:\tfixed\t/\tready\t\ta folder, added: no drive of [Drives] holds this program\n" +
                       "Z:\tfixed\t" + root / "net" + "\tready\t\ta folder\n");
}

TEST_F(KernelCommands, PathGivesTheHostPath) {
  fs::create_directories(c() + "/Program Files");
  struct Case {
    const char* dosPath;
    int exitCode;
    std::string out;
    const char* error;
  } cases[] = {
      {"c:\\progra~1\\new.txt", 0, c() + "/Program Files/new.txt\n", ""},
      {"C:\\..\\..", 0, c() + "\n", ""},
      {"Q:\\X", 1, "", "not mapped"},
      {"D:\\X", 1, "", "not ready"},
      {"C:\\NO\\X", 1, "", "does not exist"},
      {"C:\\A|B", 1, "", "not a DOS path"},
  };
  for (const Case& c : cases) {
    const auto r = RunProgram("w16", {"path", c.dosPath});
    EXPECT_EQ(r.exitCode, c.exitCode) << c.dosPath;
    EXPECT_EQ(r.out, c.out) << c.dosPath;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << c.dosPath << ": " << r.err;
  }
}

TEST_F(KernelCommands, ExecReportsTheErrorCode) {
  const auto r = RunProgram("w16", {"exec", "C:\\NOPE.EXE /x"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("error 2"), std::string::npos) << r.err;
  EXPECT_EQ(RunProgram("w16", {"exec"}).exitCode, 2);
  EXPECT_EQ(RunProgram("w16", {"exec", "--wait", "a", "b"}).exitCode, 2);
}

TEST_F(KernelCommands, ExecWaitReturnsOnlyAfterTheProgramEnded) {
  WriteFile(c() + "/slow", "#!/bin/sh\nsleep 0.3\necho done > \"$1\"\n");
  fs::permissions(c() + "/slow", fs::perms::owner_all);
  const std::string out = root / "out";
  const auto r = RunProgram("w16", {"exec", "--wait", "C:\\SLOW " + out});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadFile(out), "done\n");
}

TEST_F(KernelCommands, ExecWithoutWaitReturnsAtOnce) {
  WriteFile(c() + "/slow", "#!/bin/sh\nsleep 0.5\necho done > \"$1\"\n");
  fs::permissions(c() + "/slow", fs::perms::owner_all);
  const std::string out = root / "out";
  ASSERT_EQ(RunProgram("w16", {"exec", "C:\\SLOW " + out}).exitCode, 0);
  EXPECT_FALSE(fs::exists(out)) << "the program outlives the tool and is still running";
}

TEST_F(KernelCommands, ExecWaitNeverWaitsForItself) {
  // The tool names the program among its own first words; it, and what started it, are
  // never instances of the program they wait for.
  WriteFile(c() + "/quick", "#!/bin/sh\nexit 0\n");
  fs::permissions(c() + "/quick", fs::perms::owner_all);
  struct Case {
    const char* line;
    std::string folder;
  } cases[] = {
      {"/bin/true", "."},
      {"quick", c()},  // a bare name that is a host file in the current folder
  };
  for (const Case& k : cases) {
    const auto r = RunBounded({"exec", "--wait", k.line}, k.folder);
    EXPECT_EQ(r.exitCode, 0) << k.line << ": " << r.err;
  }
}

TEST_F(KernelCommands, ASpecialFileForW16IniIsAnErrorNotAHang) {
  fs::remove(root / "w16.ini");
  ASSERT_EQ(::mkfifo((root / "w16.ini").c_str(), 0644), 0);
  for (const std::vector<std::string>& args : {std::vector<std::string>{"drives"}, {"path", "C:\\X"}}) {
    const auto r = RunBounded(args);
    EXPECT_EQ(r.exitCode, 1) << args[0];
    EXPECT_NE(r.err.find("w16.ini': not a regular file"), std::string::npos) << r.err;
  }
}

// The sanitizers' runtime needs descriptors of its own, so a sanitized program run out of
// them stops inside that runtime before it can fail in its own way.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

TEST_F(KernelCommands, ExecNamesTheRealCause) {
  WriteFile(c() + "/GAME.EXE", "MZ\x90\x00 an executable of the old platform");
  WriteFile(c() + "/quick", "#!/bin/sh\nexit 0\n");
  fs::permissions(c() + "/quick", fs::perms::owner_all);
  struct Case {
    const char* line;
    rlim_t fdLimit;
    std::vector<std::string> errParts;
  } cases[] = {
      // No descriptor left for the start: the platform's "out of memory", and the host's words.
      {"C:\\QUICK", 4, {"error 8 (Too many open files)"}},
      // A program of the old platform: its code, and a line saying what would run it.
      {"C:\\GAME.EXE", 0,
       {"error 11", "w16: cannot start " + c() + "/GAME.EXE: not a host program",
        "add \"EXE=/path/to/runner\" under [Handlers] in " + root / "w16.ini"}},
  };
  for (const Case& k : cases) {
    if (kSanitized && k.fdLimit != 0) continue;
    const auto r = RunBounded({"exec", k.line}, ".", k.fdLimit);
    EXPECT_EQ(r.exitCode, 1) << k.line;
    for (const std::string& part : k.errParts) EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
  }
}
