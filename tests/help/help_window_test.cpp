// The help window from end to end: `w16 help` on the launcher's help file, headless, driven
// by a script, checked through the trace and the topic its text pane shows.

#include <gtest/gtest.h>

#include "platform/display/display.h"
#include "support/run.h"
#include "support/temp_dir.h"
#include "support/trace_log.h"

using namespace testing_support;

namespace {

struct HelpRun {
  int exitCode;
  std::vector<TraceLine> trace;
};

HelpRun RunHelp(const TempDir& dir, const std::string& script, const std::vector<std::string>& args = {}) {
  WriteFile(dir / "script.txt", script);
  std::vector<std::string> all{"help", SourceDir() + "/launcher/resources/Tuvo.HLP"};
  all.insert(all.end(), args.begin(), args.end());
  const RunResult r = RunProgram("w16", all,
                                 {"W16_UI=headless", "W16_SCRIPT=" + (dir / "script.txt"),
                                  "W16_TRACE=" + (dir / "trace.txt"), "XDG_RUNTIME_DIR=" + dir.path()});
  return {r.exitCode, ReadTrace(dir / "trace.txt")};
}

struct WalkCase {
  const char* name;
  const char* script;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class HelpWindow : public testing::TestWithParam<WalkCase> {};

// Each walk ends on the topic it names and closes the window; an unmet line fails the run.
TEST_P(HelpWindow, Walks) {
  TempDir dir;
  const HelpRun run = RunHelp(dir, GetParam().script);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(CountLines(run.trace, "script-fail"), 0);
}

const WalkCase kWalks[] = {
    {"TabSelectsAJumpAndEnterFollowsIt",
     "window 1800\ntext 1804 \"Tuvo Help\"\nkey Tab\nkey Tab\nkey Enter\ntext 1804 \"Registering a disc\"\n"
     "click 1803\ntext 1804 \"Tuvo Help\"\nkey Esc\n"},
    {"ContentsAndBack",
     "window 1800\nkey Tab\nkey Enter\ntext 1804 \"First use\"\nclick 1801\ntext 1804 \"Tuvo Help\"\n"
     "click 1803\ntext 1804 \"First use\"\nclick 1803\ntext 1804 \"Tuvo Help\"\nkey Esc\n"},
    {"SearchByKeyword",
     "window 1800\nclick 1802\nwindow 1810\ntype 1811 \"sev\"\nclick 1813\n"
     "items 1814 \"Choosing a program\"\nclick 1\nwindow 1800\ntext 1804 \"Choosing a program\"\nkey Esc\n"},
    {"SearchListsEveryTopicOfAKeyword",
     "window 1800\nclick 1802\nwindow 1810\ntype 1811 \"tuvo.ini\"\nclick 1\n"
     "items 1814 \"First use\" \"Choosing a program\"\nselect 1814 1\nclick 1\nwindow 1800\n"
     "text 1804 \"Choosing a program\"\nkey Esc\n"},
    {"FileExitFromTheMenuBar", "window 1800\nkey Alt+F\nkey x\n"},
};

INSTANTIATE_TEST_SUITE_P(Help, HelpWindow, testing::ValuesIn(kWalks),
                         [](const testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

// Maximized from its system menu, the help window's topic pane spans the screen: the
// pixels near both screen edges, below the buttons, are the pane's.
TEST(HelpWindowLook, MaximizedThePaneFollows) {
  TempDir dir;
  const HelpRun run = RunHelp(dir, "window 1800\nsysmenu 61488\nsnapshot \"max.png\"\nkey Esc\n");
  ASSERT_EQ(run.exitCode, 0);
  w16::Surface screen(1, 1);
  ASSERT_TRUE(w16::ReadPng(dir / "max.png", screen));
  const w16::COLORREF white = w16::RGB(255, 255, 255);
  EXPECT_EQ(screen.GetPixel(3, screen.height - 5), white);
  EXPECT_EQ(screen.GetPixel(screen.width - 25, screen.height - 5), white);  // left of its scroll bar
}

// Sized from its system menu with the arrow keys, the window grows and its topic pane with
// it: the pane's white reaches past where the window's right edge was.
TEST(HelpWindowLook, SizedThePaneFollows) {
  TempDir dir;
  const HelpRun run = RunHelp(dir,
                              "window 1800\nsnapshot \"before.png\"\nsysmenu 61440\nkey Right\nkey Right\nkey Right\n"
                              "key Right\nkey Right\nkey Right\nkey Down\nkey Down\nkey Down\nkey Enter\n"
                              "snapshot \"after.png\"\nkey Esc\n");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(CountLines(run.trace, "script-fail"), 0);
  w16::Surface before(1, 1), after(1, 1);
  ASSERT_TRUE(w16::ReadPng(dir / "before.png", before));
  ASSERT_TRUE(w16::ReadPng(dir / "after.png", after));
  // The rightmost white pixel of a row low in the pane: five steps of 8 pixels further.
  const auto paneRight = [](const w16::Surface& s) {
    for (int x = s.width - 1; x >= 0; --x)
      if (s.GetPixel(x, 400) == w16::RGB(255, 255, 255)) return x;
    return -1;
  };
  ASSERT_GT(paneRight(before), 0);
  EXPECT_EQ(paneRight(after), paneRight(before) + 40);
}

TEST(HelpWindowStart, OpensAtTheTopicAsked) {
  TempDir dir;
  const HelpRun run = RunHelp(dir, "window 1800\ntext 1804 \"Registering a disc\"\nkey Esc\n", {"2"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(CountLines(run.trace, "script-fail"), 0);
}

}  // namespace
