// The w16 ini tool run as a user would run it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "support/run.h"
#include "support/temp_dir.h"

using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteFile;

// Runs the w16 program on files in a fresh temporary folder and compares its exit code, its output
// and what is left on disk. The get, keys and int verbs are checked by what they print, set by
// reading the file back. The failure tests expect a nonzero exit and a message naming the cause;
// those for a locked folder and a full disk also require the old contents to survive.
TEST(IniCommand, PrintsWhatThePlatformCallReturns) {
  TempDir dir;
  const std::string file = dir / "TUVO.INI";
  WriteFile(file, "[Discs]\r\nPHOTOS;1=D:\\VIEWER.EXE,Photo viewer\r\nPHOTOS;2=x\r\n[Setup]\r\nSpaceNeeded=1500\r\n");
  // The size counts terminators, as in the platform call. With 6, five characters and a null fit,
  // giving "D:\VI". With 12, the key list holds "PHOTOS;1", a null, "P" and two closing nulls: 8 +
  // 1 + 1 + 2. Section and key names match whatever their case.
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"ini", "get", file, "discs", "photos;1"}, "D:\\VIEWER.EXE,Photo viewer\n"},
      {{"ini", "get", file, "Discs", "PHOTOS;1", "--size", "6"}, "D:\\VI\n"},
      {{"ini", "get", file, "Discs", "NONE", "--default", "c:\\"}, "c:\\\n"},
      {{"ini", "keys", file, "Discs"}, "PHOTOS;1\nPHOTOS;2\n"},
      {{"ini", "keys", file, "Discs", "--size", "12"}, "PHOTOS;1\nP\n"},
      {{"ini", "int", file, "Setup", "SpaceNeeded"}, "1500\n"},
      {{"ini", "int", file, "Setup", "Missing", "--default", "7"}, "7\n"},
      {{"ini", "get", dir / "MISSING.INI", "a", "b", "--default", "d"}, "d\n"},
  };
  for (const Case& c : cases) {
    auto r = RunProgram("w16", c.args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[1] << " " << c.args.back();
  }
}

TEST(IniCommand, SetWritesTheFile) {
  TempDir dir;
  const std::string file = dir / "NEW.INI";
  auto r = RunProgram("w16", {"ini", "set", file, "General", "CD Drive", "D:"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // A missing file is created, section header included, with CRLF line ends.
  EXPECT_EQ(ReadFile(file), "[General]\r\nCD Drive=D:\r\n");
  // "--" ends the options, so a value that looks like one can be written.
  r = RunProgram("w16", {"ini", "set", file, "General", "Flag", "--", "--size"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(RunProgram("w16", {"ini", "get", file, "General", "Flag"}).out, "--size\n");
}

TEST(IniCommand, ErrorsAreClearAndNonZero) {
  TempDir dir;
  ::mkdir((dir / "FOLDER.INI").c_str(), 0755);
  ::mkfifo((dir / "FIFO.INI").c_str(), 0644);
  // The file is filled before its mode becomes 0444, while it can still be written.
  WriteFile(dir / "RO.INI", "[a]\nb=1\n");
  ::chmod((dir / "RO.INI").c_str(), 0444);
  struct Case {
    std::vector<std::string> args;
    // Matched anywhere in standard error. In the rows that build it from dir, "/" binds tighter
    // than "+", so the path is joined first and the quotes go around it. The /proc row stops after
    // the path, leaving the system's reason open.
    std::string errPart;
  } cases[] = {
      {{"ini", "get", dir / "FOLDER.INI", "a", "b"}, "cannot read '" + dir / "FOLDER.INI" + "': not a regular file"},
      {{"ini", "set", dir / "nowhere/X.INI", "a", "b", "c"},
       "cannot write '" + dir / "nowhere/X.INI" + "': No such file or directory"},
      {{"ini", "set", dir / "FIFO.INI", "a", "b", "c"}, "cannot write '" + dir / "FIFO.INI" + "': not a regular file"},
      {{"ini", "set", dir / "RO.INI", "a", "b", "c"}, "cannot write '" + dir / "RO.INI" + "': read-only"},
      {{"ini", "set", dir / "X.INI", "a", "b=", "c"}, "cannot be stored as one line"},
      {{"ini", "set", "/proc/X.INI", "a", "b", "c"}, "cannot write '/proc/X.INI': "},
      {{"ini", "get", "x", "a"}, "takes 3 operands"},
      {{"ini", "get", "x", "a", "b", "--size"}, "needs a value"},
      {{"ini", "get", "x", "a", "b", "--size", "ten"}, "whole number"},
      {{"ini", "frob"}, "unknown verb"},
      {{"nosuch"}, "unknown command"},
  };
  for (const Case& c : cases) {
    auto r = RunProgram("w16", c.args);
    EXPECT_NE(r.exitCode, 0) << c.errPart;
    EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
  }
}

TEST(IniCommand, AFolderLockedByAnotherProcessFailsInsteadOfHanging) {
  TempDir dir;
  const std::string file = dir / "T.INI";
  WriteFile(file, "[S]\nk=1\n");
  // The lock is taken on the folder, not on T.INI, so the tool has to respect a lock on the folder
  // that holds the file.
  const int holder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  const auto start = std::chrono::steady_clock::now();
  auto r = RunProgram("w16", {"ini", "set", file, "S", "k", "2"});
  const auto waited = std::chrono::steady_clock::now() - start;
  ::close(holder);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot write '" + file + "': locked by another process"), std::string::npos) << r.err;
  // The tool has to keep trying for at least five seconds before giving up; the upper bound leaves
  // three more for starting and ending the process.
  EXPECT_GE(waited, std::chrono::seconds(5));
  EXPECT_LT(waited, std::chrono::seconds(8));
  EXPECT_EQ(ReadFile(file), "[S]\nk=1\n");
}

TEST(IniCommand, AFullDiskIsNamedAndTheFileKept) {
  TempDir dir;
  const std::string disk = dir / "disk";
  ::mkdir(disk.c_str(), 0755);
  // Mounting needs privileges that a normal user lacks, so the test is skipped there rather than
  // failed.
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "no small filesystem can be mounted here";
  // Locals are destroyed in reverse order, so the mount is detached before dir goes, also when the
  // test returns early. MNT_DETACH works even while something still uses the filesystem.
  struct Unmount {
    std::string at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{disk};
  const std::string file = disk + "/T.INI";
  // Written before the filler, while there is still room for it.
  WriteFile(file, "[S]\nk=1\n");
  // One MiB into a 64 KiB filesystem uses up whatever is left.
  std::ofstream(disk + "/filler") << std::string(1 << 20, 'f');  // cut short where the disk is full
  // The value is 8192 bytes, far more than the 8-byte file it would go into, so the new contents
  // need space that the disk no longer has.
  auto r = RunProgram("w16", {"ini", "set", file, "S", "k", std::string(8192, 'v')});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot write '" + file + "': No space left on device"), std::string::npos) << r.err;
  // Emptying the file before writing the new contents would lose the old value here, so the failed
  // write must leave it untouched.
  EXPECT_EQ(ReadFile(file), "[S]\nk=1\n");
}
