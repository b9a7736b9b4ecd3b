// w16 drives, w16 path and w16 exec, run as the real tool.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "kernel/dos_fixture.h"
#include "support/run.h"

using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::WriteFile;
namespace fs = std::filesystem;

using KernelCommands = DosFixture;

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
