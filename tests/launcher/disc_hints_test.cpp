// A disc that tuvo has not registered and that names itself in AUTORUN.INF: the register
// dialog opens with its title and command filled in, for the user to confirm. What the
// file cannot be trusted for (size, kind, damage) leaves the dialog as it always was.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/display/display.h"
#include "support/ico_file.h"
#include "support/run.h"
#include "support/temp_dir.h"
#include "support/trace_log.h"

using namespace testing_support;

namespace {

struct Case {
  const char* name;
  const char* file;        // its name on the disc; empty for none
  std::string content;
  const char* title;       // what the register dialog shows
  const char* command;
};

const Case kCases[] = {
    {"label and open", "AUTORUN.INF", "[autorun]\r\nopen=SETUP.EXE /auto\r\nlabel=Photo Album\r\nicon=ALBUM.ICO\r\n",
     "Photo Album", "D:\\SETUP.EXE /auto"},
    {"lower case name, shellexecute, no label: the volume label", "autorun.inf",
     "[AutoRun]\nshellexecute=\\start\\go.exe\n", "PHOTOS", "D:\\start\\go.exe"},
    {"open wins over shellexecute", "AutoRun.Inf", "[autorun]\nshellexecute=B.EXE\nopen=A.EXE\n", "PHOTOS",
     "D:\\A.EXE"},
    {"a drive given stays", "AUTORUN.INF", "[autorun]\nopen=E:\\X.EXE\nlabel=X\n", "X", "E:\\X.EXE"},
    {"other sections only", "AUTORUN.INF", "[autorun.mips]\nopen=M.EXE\n", "PHOTOS", ""},
    {"damaged: binary", "AUTORUN.INF", std::string("\x00\xff[autorun\x00open=EVIL.EXE\n", 24), "PHOTOS", ""},
    {"huge: not read", "AUTORUN.INF", "[autorun]\nopen=BIG.EXE\nlabel=Big\n" + std::string(70 * 1024, ';'), "", ""},
    {"none", "", "", "", ""},
};

// A root whose D: is a cdrom drive on a folder labelled PHOTOS, with TUVO.INI as given.
std::string MakeRoot(const TempDir& dir, const std::string& settings) {
  const std::string disc = dir / "disc";
  std::filesystem::create_directories(dir / "c/WINDOWS");
  std::filesystem::create_directories(disc);
  WriteFile(dir / "w16.ini", "[Drives]\nC=" + dir / "c" + "\nD=" + disc + "\nZ=/\n[Drive D]\nType=cdrom\nLabel=PHOTOS\n");
  WriteFile(dir / "c/WINDOWS/TUVO.INI", settings);
  return disc;
}

// Runs tuvo headless with the script until its chain of instances ends; its trace.
std::vector<TraceLine> RunTuvo(const TempDir& dir, const std::string& script) {
  WriteFile(dir / "script.txt", script);
  const std::string trace = dir / "trace.txt";
  RunProgram("tuvo", {},
             {"W16_ROOT=" + dir.path(), "W16_UI=headless", "W16_SCRIPT=" + (dir / "script.txt"), "W16_TRACE=" + trace,
              "XDG_RUNTIME_DIR=" + dir.path()});
  EXPECT_TRUE(WaitForChainEnd(trace, 30000));
  const auto lines = ReadTrace(trace);
  EXPECT_EQ(CountLines(lines, "script-fail"), 0) << ReadFile(trace);
  return lines;
}

constexpr const char* kNoEntries = "[General]\r\nCD Drive=D:\r\n";

}  // namespace

TEST(DiscHints, RegisterDialogIsPrefilledFromAutorunInf) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string disc = MakeRoot(dir, kNoEntries);
    if (*c.file) WriteFile(disc + "/" + c.file, c.content);
    // The dialog is only shown: Cancel writes nothing and starts nothing.
    const auto lines = RunTuvo(dir, "window 100\ntext 103 \"" + std::string(c.title) + "\"\ntext 101 \"" +
                                      [&] {
                                        std::string escaped;
                                        for (const char ch : std::string(c.command)) {
                                          if (ch == '\\') escaped += '\\';
                                          escaped += ch;
                                        }
                                        return escaped;
                                      }() + "\"\nclick 2\n");
    EXPECT_EQ(CountLines(lines, "winexec"), 0);
    EXPECT_EQ(CountLines(lines, "profile-write"), 0);
  }
}

TEST(DiscHints, APipeNamedAutorunInfIsNotWaitedOn) {
  TempDir dir;
  const std::string disc = MakeRoot(dir, kNoEntries);
  ASSERT_EQ(::mkfifo((disc + "/AUTORUN.INF").c_str(), 0644), 0);
  RunTuvo(dir, "window 100\ntext 103 \"\"\nclick 2\n");
}

// The launching dialog of a disc that names an .ICO in AUTORUN.INF shows that icon.
TEST(DiscHints, LaunchingDialogShowsTheDiscsIcon) {
  TempDir dir;
  const std::string disc = MakeRoot(dir, "[General]\r\nCD Drive=D:\r\n[Discs]\r\nPHOTOS;1=D:\\NONE.EXE,Album\r\n");
  WriteFile(disc + "/AUTORUN.INF", "[autorun]\r\nicon=ALBUM.ICO,0\r\n");
  WriteFile(disc + "/album.ico", SolidIcon(0xff00ff00));  // pure green, which tuvo's own icon lacks
  const std::string shot = dir / "launching.png";
  RunTuvo(dir, "window 103\nsnapshot \"" + shot + "\"\nkey Esc\n");
  w16::Surface screen;
  ASSERT_TRUE(w16::ReadPng(shot, screen));
  int green = 0;
  for (const std::uint32_t p : screen.pixels) green += (p & 0xffffff) == 0x00ff00;
  EXPECT_GE(green, 2 * 30 * 30) << "both icons of the launching dialog should be the disc's";
}
