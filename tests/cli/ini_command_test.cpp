// The w16 ini tool run as a user would run it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/run.h"
#include "support/temp_dir.h"

using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(IniCommand, PrintsWhatThePlatformCallReturns) {
  TempDir dir;
  const std::string file = dir / "TUVO.INI";
  WriteFile(file, "[Discs]\r\nPHOTOS;1=D:\\VIEWER.EXE,Photo viewer\r\nPHOTOS;2=x\r\n[Setup]\r\nSpaceNeeded=1500\r\n");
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
  EXPECT_EQ(ReadFile(file), "[General]\r\nCD Drive=D:\r\n");
}

TEST(IniCommand, ErrorsAreClearAndNonZero) {
  TempDir dir;
  ::mkdir((dir / "FOLDER.INI").c_str(), 0755);
  struct Case {
    std::vector<std::string> args;
    std::string errPart;
  } cases[] = {
      {{"ini", "get", dir / "FOLDER.INI", "a", "b"}, "cannot read"},
      {{"ini", "set", dir / "nowhere/X.INI", "a", "b", "c"}, "cannot write"},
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
