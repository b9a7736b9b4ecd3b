// The copy dialog photographed by a script while setup copies: the script's lines that only
// look are taken while the program is busy, so the bar is seen empty, half way and full.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "copy_on_screen.h"
#include "platform/display/display.h"
#include "support/run.h"
#include "support/temp_dir.h"
#include "support/trace_log.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Runs the installer on a disk of ten files while its script saves three pictures of the copy
// dialog, each taken right after a line that names a window or the text of control 105. Once the
// program has ended, the pictures are read back and the filled part of the bar is compared with
// its width. A missing or unreadable picture stops the test at once.
constexpr int kFiles = 10;

using installer_test::CopiedName;

TEST(CopyProgressSnapshots, TheBarAtTheStartHalfWayAndTheEnd) {
  TempDir dir;
  const std::string disc = dir / "disc";
  installer_test::MakeCopyDisk(dir.path(), kFiles, 4096);
  WriteFile(dir / "script.txt",
            "window 100\n"
            "settext 103 \"C:\\\\APP\"\n"
            "click 101\n"
            "window 102\n"
            "snapshot \"copy0.png\"\n"
            "text 105 \"C:\\\\APP\\\\" + CopiedName(kFiles / 2) + "\"\n"
            "snapshot \"copy50.png\"\n"
            "text 105 \"C:\\\\APP\\\\" + CopiedName(kFiles) + "\"\n"
            "snapshot \"copy100.png\"\n"
            "answer No\n"
            "answer No\n"
            "message \"Demo setup complete\"\n"
            "answer OK\n");
  const std::string trace = dir / "trace.txt";
  const RunResult r = RunProgram(fs::relative(disc + "/SETUP.EXE", BinDir()).string(), {},
                                 {"W16_ROOT=" + dir.path(), "W16_UI=headless", "W16_TRACE=" + trace,
                                  "W16_SCRIPT=" + dir / "script.txt", "XDG_RUNTIME_DIR=" + dir.path(),
                                  "XDG_DATA_HOME=" + dir / "data", "XDG_CONFIG_HOME=" + dir / "config"});
  EXPECT_TRUE(WaitForChainEnd(trace, 60000));
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const struct {
    const char* file;
    int percent;
  } shots[] = {{"copy0.png", 0}, {"copy50.png", 50}, {"copy100.png", 100}};
  for (const auto& shot : shots) {
    SCOPED_TRACE(shot.file);
    w16::Surface screen(1, 1);
    ASSERT_TRUE(w16::ReadPng(dir / shot.file, screen));
    const installer_test::BarOnScreen bar = installer_test::FindBar(screen);
    ASSERT_TRUE(bar.captionFound);
    // A bar of width 0 would pass the last check at 0, 50 and 100 percent alike, so a plausible
    // width is required first.
    ASSERT_GT(bar.width, 200);
    // Integer division cuts to whole pixels: a bar 251 wide at 50 percent must show 125 filled
    // pixels, not 126.
    EXPECT_EQ(bar.filled, bar.width * shot.percent / 100);
  }
}

}  // namespace
