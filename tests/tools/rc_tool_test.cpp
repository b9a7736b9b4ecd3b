// The w16rc program as CMake runs it: a C++ table out, or an error with file:line.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
  EXPECT_EQ(r.err, dir / "app.rc" + ":2: cannot read icon file " + dir / "missing.ico" + ": No such file or directory\n");
}

// Files the compiler must not read: a device that never ends, a pipe that never opens or
// never ends, a folder, a file too large to be a script or an icon. Each is an error on the
// line that names it, at once.
struct SpecialFileCase {
  const char* name;
  const char* statement;  // {} stands for the special file's path
  const char* what;
  const char* problem;
};

void PrintTo(const SpecialFileCase& c, std::ostream* os) { *os << c.name; }

class RcToolSpecialFile : public testing::TestWithParam<SpecialFileCase> {};

std::string SpecialFile(const TempDir& dir, const std::string& name) {
  if (name == "zero") return "/dev/zero";
  const std::string path = dir / name;
  if (name == "fifo") ::mkfifo(path.c_str(), 0600);
  if (name == "folder") ::mkdir(path.c_str(), 0700);
  if (name == "huge") {
    WriteFile(path, "");
    EXPECT_EQ(::truncate(path.c_str(), 17 << 20), 0);  // sparse: no disk used
  }
  return path;
}

TEST_P(RcToolSpecialFile, IsAnErrorOnItsLine) {
  TempDir dir;
  const std::string special = SpecialFile(dir, GetParam().name);
  std::string statement = GetParam().statement;
  statement.replace(statement.find("{}"), 2, special);
  WriteFile(dir / "app.rc", "// resources\n" + statement + "\n");
  auto r = RunCompiler({dir / "app.rc", dir / "app.cpp"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, dir / "app.rc" + ":2: cannot read " + GetParam().what + " " + special + ": " + GetParam().problem + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, RcToolSpecialFile,
    testing::Values(SpecialFileCase{"zero", "100 ICON \"{}\"", "icon file", "not a regular file"},
                    SpecialFileCase{"fifo", "100 ICON \"{}\"", "icon file", "not a regular file"},
                    SpecialFileCase{"folder", "100 ICON \"{}\"", "icon file", "not a regular file"},
                    SpecialFileCase{"huge", "100 ICON \"{}\"", "icon file", "larger than 16777216 bytes"},
                    SpecialFileCase{"zero", "#include \"{}\"", "included file", "not a regular file"},
                    SpecialFileCase{"fifo", "#include <{}>", "included file", "not a regular file"}),
    [](const testing::TestParamInfo<SpecialFileCase>& info) {
      return std::string(info.param.name) + "_" + std::to_string(info.index);
    });

TEST(RcTool, ReportsAScriptThatIsNoRegularFile) {
  auto r = RunCompiler({"/dev/zero", "/dev/null"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "cannot read the script /dev/zero: not a regular file\n");
}

TEST(RcTool, ReportsAMissingScript) {
  TempDir dir;
  auto r = RunCompiler({dir / "none.rc", dir / "app.cpp"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "cannot read the script " + dir / "none.rc" + ": No such file or directory\n");
}

}  // namespace
