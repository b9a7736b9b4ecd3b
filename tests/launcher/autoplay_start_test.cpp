// tuvo started for a drive (/D, as autoplay starts it) keeps that drive as the CD-ROM drive
// when none was chosen yet, and leaves a chosen one alone.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/run.h"
#include "support/temp_dir.h"
#include "support/trace_log.h"

using namespace testing_support;

TEST(AutoplayStart, DriveIsKeptOnlyWhenNoneIsSet) {
  struct Case {
    const char* settings;
    const char* kept;
  } cases[] = {
      {"", "CD Drive=D:"},
      {"[General]\r\nCD Drive=\r\n", "CD Drive=D:"},
      {"[General]\r\nCD Drive=E:\r\n", "CD Drive=E:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    TempDir dir;
    std::filesystem::create_directories(dir / "c/WINDOWS");
    std::filesystem::create_directories(dir / "disc");
    WriteFile(dir / "w16.ini",
              "[Drives]\nC=" + dir / "c" + "\nD=" + dir / "disc" + "\nZ=/\n[Drive D]\nType=cdrom\nLabel=PHOTOS\n");
    WriteFile(dir / "c/WINDOWS/TUVO.INI", c.settings);
    WriteFile(dir / "script.txt", "window 100\nclick 2\n");
    const std::string trace = dir / "trace.txt";
    RunProgram("tuvo", {"/DD:"},
               {"W16_ROOT=" + dir.path(), "W16_UI=headless", "W16_SCRIPT=" + (dir / "script.txt"),
                "W16_TRACE=" + trace, "XDG_RUNTIME_DIR=" + dir.path()});
    EXPECT_TRUE(WaitForChainEnd(trace, 30000));
    EXPECT_EQ(CountLines(ReadTrace(trace), "script-fail"), 0) << ReadFile(trace);
    EXPECT_NE(ReadFile(dir / "c/WINDOWS/TUVO.INI").find(c.kept), std::string::npos)
        << ReadFile(dir / "c/WINDOWS/TUVO.INI");
  }
}
