// The copy loop in this process: closing the main dialog while files are being copied.
// (A script cannot do it: its lines are taken when the program is idle, and the copy
// loop, which repaints the bar after every file, never is.)

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "installer/copy_engine.h"
#include "installer/setup_dialog.h"
#include "platform/framework/application.h"
#include "platform/user/message_queue.h"
#include "support/temp_dir.h"
#include "installer/resources/setup_ids.h"  // last: its IDOK and IDCANCEL are macros

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 20;
constexpr std::size_t kFileSize = 64 * 1024;

TEST(CopyFiles, ClosingTheMainDialogEndsTheCopyAfterTheCurrentFile) {
  TempDir dir;
  fs::create_directories(dir / "c/MANY");
  fs::create_directories(dir / "src");
  WriteFile(dir / "w16.ini", "[Drives]\nC=" + dir / "c" + "\nS=" + dir / "src" + "\n");
  ::setenv("W16_ROOT", dir.path().c_str(), 1);
  std::string script = "[Files]\n";
  for (int i = 0; i < kFiles; ++i) {
    WriteFile(dir / ("src/F" + std::to_string(i) + ".DAT"), std::string(kFileSize, static_cast<char>('a' + i)));
    script += "F" + std::to_string(i) + ".DAT=$D\\F" + std::to_string(i) + ".DAT\n";
  }
  WriteFile(dir / "src/Setup.inf", script);

  w16::Application app("Setup");
  auto owned = std::make_unique<SetupDialog>();
  SetupDialog& setup = *owned;
  // The script is in place before the window is made, as for setup started from its disc.
  setup.state.scriptPath = "S:\\Setup.inf";
  setup.state.sourceDir = "S:\\";
  app.SetMainWindow(std::move(owned));
  ASSERT_TRUE(app.MakeWindow(setup));
  setup.state.destDir = "C:\\MANY";
  // The user's Cancel, waiting to be let through between two files.
  w16::PostMessage(setup.Handle(), w16::WM_COMMAND, IDCANCEL, 0);
  CopyFiles(setup);

  EXPECT_FALSE(setup.IsOpen());
  EXPECT_TRUE(setup.copyDialog);
  int copied = 0;
  for (const auto& entry : fs::directory_iterator(dir / "c/MANY")) {
    ++copied;
    EXPECT_EQ(entry.file_size(), kFileSize) << entry.path();  // whole, never cut
  }
  EXPECT_GT(copied, 0);
  EXPECT_LT(copied, kFiles);
  ::unsetenv("W16_ROOT");
}

}  // namespace
