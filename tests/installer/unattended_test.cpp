// setup /S: the whole installation with no window and no display, its steps in the log,
// its outcome in the exit status and, on failure, one line on standard error.

#include <algorithm>
#include <string>
#include <vector>

#include "installer/setup_fixture.h"

using namespace testing_support;
using setup_testing::SetupRun;
namespace fs = std::filesystem;

namespace {

class Unattended : public SetupRun {
 protected:
  // No display at all, and the window backend that would need one: a window opened by
  // mistake ends the run.
  RunResult RunSetup(const std::vector<std::string>& args) {
    std::vector<std::string> env = Env();
    std::replace(env.begin(), env.end(), std::string("W16_UI=headless"), std::string("W16_UI=sdl"));
    env.push_back("DISPLAY=");
    env.push_back("WAYLAND_DISPLAY=");
    return RunProgram(fs::relative(disc + "/SETUP.EXE", BinDir()).string(), args, env);
  }
  std::string log = dir / "install.log";
};

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST_F(Unattended, InstallsEveryFileGroupAndNoReadMeWithoutADisplay) {
  // More files than a key list cut to 1,024 characters held: every one must arrive.
  std::string script = "[Setup]\r\nName=Photo Viewer\r\nDefDir=C:\\ELSEWHERE\r\nReadMe=README.TXT\r\n[Files]\r\n";
  for (int i = 0; i < 150; ++i) {
    const std::string name = "PHOTO" + std::to_string(100 + i) + ".JPG";
    Put(name, "photo " + std::to_string(i));
    script += name + "=$D\\" + name + "\r\n";
  }
  PutCompressed("VIEWER.EX_", std::string(3000, 'v'));
  Put("README.TXT", "read me");
  script += "VIEWER.EX_=$D\\VIEWER.EXE\r\nREADME.TXT=$D\\README.TXT\r\n"
            "[ProgManGroups]\r\nPHOTOS.GRP=Photo Viewer\r\n[ProgManItems]\r\n1=Photo Viewer,Photo Viewer,VIEWER.EXE\r\n";
  Put("Setup.inf", script);
  StartService("dde_recording_server", {"PROGMAN", dir / "sent.txt"});

  result = RunSetup({"/S", "/D=C:\\PHOTOS", "/log=" + log});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(Installed("PHOTOS/VIEWER.EXE"), std::string(3000, 'v'));
  for (int i = 0; i < 150; ++i) EXPECT_EQ(Installed("PHOTOS/PHOTO" + std::to_string(100 + i) + ".JPG"), "photo " + std::to_string(i));
  EXPECT_FALSE(fs::exists(dir / "c/ELSEWHERE")) << "/D= takes the place of DefDir";
  const std::string sent = ReadFile(dir / "sent.txt");
  EXPECT_NE(sent.find("[AddItem(C:\\\\PHOTOS\\\\VIEWER.EXE,Photo Viewer)]"), std::string::npos) << sent;
  const auto t = ReadTrace(trace);
  EXPECT_EQ(CountLines(t, "shellexecute"), 0) << "the README is not opened";
  EXPECT_EQ(CountLines(t, "window-create"), 0);
  const std::string written = ReadFile(log);
  EXPECT_NE(written.find("Copying D:\\PHOTO100.JPG to C:\\PHOTOS\\PHOTO100.JPG\n"), std::string::npos) << written;
  EXPECT_NE(written.find("Photo Viewer setup complete\n"), std::string::npos) << written;
}

TEST_F(Unattended, EachFailureEndsNonZeroWithOneLine) {
  Put("A.TXT", "a");
  Put("B.TXT", "b");
  Put("C.TXT", "c");
  const struct Case {
    const char* name;
    const char* script;
    std::vector<std::string> args;
    const char* said;  // in the line on standard error and in the log
  } cases[] = {
      {"destination not created", "[Setup]\nName=X\n[Files]\nA.TXT=$D\\A.TXT\n", {"/S", "/D=C:\\NO\\SUB"},
       "Unable to create destination directory. C:\\NO\\SUB"},
      {"destination on the disc", "[Setup]\nName=X\nDefDir=D:\\NEW\n", {"/S"}, "Unable to create destination directory."},
      {"no room", "[Setup]\nName=X\nDefDir=C:\\ROOM\nSpaceNeeded=4000000000\n", {"/S"},
       "Insufficient room on destination drive."},
      // A copy that fails (its folder is missing) and a missing source, between files
      // that are copied.
      {"files not copied",
       "[Setup]\nName=X\nDefDir=C:\\PART\n[Files]\nA.TXT=$D\\A.TXT\nB.TXT=$D\\NODIR\\B.TXT\nM.TXT=$D\\M.TXT\n"
       "C.TXT=$D\\C.TXT\n",
       {"/S"}, "2 file(s) not installed; the first: Cannot copy file: C:\\PART\\NODIR\\B.TXT"},
      {"an unknown option", "[Setup]\nName=X\n", {"/S", "/Q"}, "unknown option '/Q'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put("Setup.inf", c.script);
    fs::remove(log);
    std::vector<std::string> args = c.args;
    args.push_back("/LOG=" + log);
    result = RunSetup(args);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_EQ(Lines(result.err), 1) << result.err;
    EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
  }
  // The files that could be copied were, and the log names what was not.
  EXPECT_EQ(Installed("PART/A.TXT"), "a");
  EXPECT_EQ(Installed("PART/C.TXT"), "c");
  EXPECT_FALSE(fs::exists(disc + "/NEW"));
}

TEST_F(Unattended, AGroupCommandNotTakenIsLoggedButInstallsAllTheSame) {
  Put("A.TXT", "a");
  Put("Setup.inf", "[Setup]\nName=Grouped\nDefDir=C:\\G\n[Files]\nA.TXT=$D\\A.TXT\n[ProgManGroups]\nG.GRP=Grouped\n");
  fs::remove(dir / "bin/w16");  // no w16 to start the group service from
  result = RunSetup({"/S", "/LOG=" + log});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(ReadFile(log).find("Program Manager did not take [CreateGroup(Grouped,G.GRP)]: no service\n"),
            std::string::npos)
      << ReadFile(log);
}

TEST_F(Unattended, WithoutALogTheStepsGoToTheTrace) {
  Put("A.TXT", "a");
  Put("Setup.inf", "[Setup]\nName=Traced\nDefDir=C:\\T\n[Files]\nA.TXT=$D\\A.TXT\nB.TXT=$D\\B.TXT\n"
                   "[ProgManGroups]\nT.GRP=Traced\n");
  fs::remove(dir / "bin/w16");  // no w16 to start the group service from
  result = RunSetup({"/s"});
  EXPECT_NE(result.exitCode, 0);
  const auto t = ReadTrace(trace);
  // A group command that fails (no group service, none to start) is no failure of the installation,
  // but the trace tells it.
  ExpectInOrder(t, {"setup-log text=\"Copying D:\\\\A.TXT to C:\\\\T\\\\A.TXT\"",
                    "setup-log text=\"Cannot open source file: D:\\\\B.TXT\"",
                    "progman-failed data=\"[CreateGroup(Traced,T.GRP)]\" reason=\"no service\"", "exit code=1"});
}

}  // namespace
