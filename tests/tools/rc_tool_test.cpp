// The w16rc program as CMake runs it: a C++ table out, or an error with file:line.

#include <gtest/gtest.h>

#include "support/run.h"
#include "support/temp_dir.h"

namespace {

using namespace testing_support;

RunResult RunCompiler(const std::vector<std::string>& args) { return RunProgram("../tools/w16rc", args); }

TEST(RcTool, WritesTheTableAndItsDependencies) {
  TempDir dir;
  WriteFile(dir / "ids.h", "#define IDD_MAIN 7\n");
  WriteFile(dir / "app.rc", "#include \"ids.h\"\nIDD_MAIN DIALOG 0, 0, 10, 10\nCAPTION \"Caf\xe9\"\nBEGIN\nEND\n");
  auto r = RunCompiler({dir / "app.rc", dir / "app.cpp", dir / "app.d"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string cpp = ReadFile(dir / "app.cpp");
  EXPECT_NE(cpp.find("d.id = 7;"), std::string::npos);
  EXPECT_NE(cpp.find("d.caption = \"Caf\\351\";"), std::string::npos);
  EXPECT_NE(ReadFile(dir / "app.d").find(dir / "ids.h"), std::string::npos);
}

TEST(RcTool, ReportsAnUnreadableIconAgainstItsLine) {
  TempDir dir;
  WriteFile(dir / "app.rc", "\n100 ICON \"missing.ico\"\n");
  auto r = RunCompiler({dir / "app.rc", dir / "app.cpp"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, dir / "app.rc" + ":2: cannot read icon file " + dir / "missing.ico" + "\n");
}

TEST(RcTool, ReportsAMissingScript) {
  TempDir dir;
  auto r = RunCompiler({dir / "none.rc", dir / "app.cpp"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot read the file"), std::string::npos);
}

}  // namespace
