// The gallery driven headless by scripts, checked through its trace and exit code.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/gdi/sys_colors.h"
#include "support/run.h"
#include "support/temp_dir.h"
#include "support/trace_log.h"

using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// The outcome of one finished run: the exit code of the process and the events read back from the
// trace file it left behind.
struct GalleryRun {
  int exitCode;
  std::vector<testing_support::TraceLine> events;
};

// Runs the program to its end with script, trace and runtime directory all inside `dir`, so tests
// with a TempDir each do not mix. A second call with the same `dir` writes the script anew, but
// the trace keeps the lines of the first run, and the shared-script test counts on both.
GalleryRun RunGallery(const TempDir& dir, const std::string& script, std::vector<std::string> extraEnv = {},
               std::vector<std::string> args = {}) {
  WriteFile(dir / "script.txt", script);
  std::vector<std::string> env{"W16_UI=headless", "W16_SCRIPT=" + (dir / "script.txt"),
                               "W16_TRACE=" + (dir / "trace.txt"), "XDG_RUNTIME_DIR=" + dir.path()};
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  auto r = RunProgram("gallery", args, env);
  return GalleryRun{r.exitCode, testing_support::ReadTrace(dir / "trace.txt")};
}

// Every expected text appears, in this order, each within a trace event of its own.
void ExpectInOrder(const GalleryRun& run, const std::vector<std::string>& expected) {
  testing_support::ExpectInOrder(run.events, expected);
}

// One row of the table below. `trace` holds fragments, not whole lines, and other events may come
// between them, so a row names just the events that matter to it.
struct ScriptCase {
  const char* name;
  const char* script;
  int exitCode;
  std::vector<std::string> trace;
};

// GoogleTest finds this overload through the argument's type and prints the name for a failing
// parameter instead of the raw bytes of the struct.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class GalleryScript : public testing::TestWithParam<ScriptCase> {};

TEST_P(GalleryScript, RunsAndTraces) {
  TempDir dir;
  const GalleryRun run = RunGallery(dir, GetParam().script);
  EXPECT_EQ(run.exitCode, GetParam().exitCode);
  ExpectInOrder(run, GetParam().trace);
}

// `window` takes a caption or a template id, and the numbers after it are control ids from
// gallery_ids.h. List positions count from 0: drive 2 of "D:", "E:", "F:" is the "Drive=F:" in the
// first message. Script lines count from 1, so "key Enter", the seventh line, is traced as line=7.
// Four backslashes in a literal are two in the script and in the trace, which both write text in
// escaped form.
const ScriptCase kScripts[] = {
    {"TypeSelectTabEnter",
     "window \"Control Gallery\"\n"
     "type 101 \"Ann\"\n"
     "type 102 \"C:\\\\APPS\"\n"
     "select 103 2\n"
     "select 104 3\n"
     "key Tab\n"
     "key Enter\n"
     "message \"Name=Ann\\r\\nPath=C:\\\\APPS\\r\\nDrive=F:\\r\\nProgram=Dictionary\"\n"
     "answer OK\n",
     0,
     {"start program=", "window-create hwnd=256 template=100 class=\"MainDialog\" caption=\"Control Gallery\"",
      "window-show hwnd=256", "script line=1", "script line=7 text=\"key Enter\"",
      "messagebox caption=\"Gallery\" flags=64 text=\"Name=Ann\\r\\nPath=C:\\\\APPS\\r\\nDrive=F:\\r\\nProgram=Dictionary\"",
      "script line=9 text=\"answer OK\"", "messagebox-result value=1", "window-destroy hwnd=256", "exit code=0"}},
    {"DoubleClickAndQuestion",
     "window 100\n"
     "items 103 \"D:\" \"E:\" \"F:\"\n"
     "dblclick 104 1\n"
     "text 105 \"Opened Birds of Europe\"\n"
     "click 107\n"
     "message \"Keep the changes?\"\n"
     "answer No\n"
     "text 105 \"Dropped\"\n"
     "key Esc\n",
     0,
     {"messagebox caption=\"Gallery\" flags=36 text=\"Keep the changes?\"", "messagebox-result value=7",
      "script line=8", "script line=9 text=\"key Esc\"", "window-destroy hwnd=256", "exit code=0"}},
    {"AltSpaceOpensSystemMenu",
     "window 100\n"
     "key Alt+Space\n"
     "key a\n"
     "window 101\n"
     "key Enter\n"
     "window 100\n"
     "sysmenu 61536\n",
     0,
     {"script line=2", "template=0 class=\"#32768\"", "script line=3", "window-destroy",
      "template=101 class=\"#32770\" caption=\"About Gallery\"", "script line=5", "window-destroy", "script line=7",
      "window-destroy hwnd=256", "exit code=0"}},
    {"AltMnemonicPressesButton",
     "window 100\n"
     "key Alt+A\n"
     "message \"Keep the changes?\"\n"
     "key y\n"
     "text 105 \"Kept\"\n"
     "click 2\n",
     0,
     {"messagebox caption=\"Gallery\" flags=36", "messagebox-result value=6", "exit code=0"}},
    {"TimerFires", "window 100\ntext 105 \"Waiting\"\nkey Esc\n", 0, {"timer hwnd=256 id=1 ms=300", "exit code=0"}},
    {"UnknownCommandFailsNamingTheLine", "window 100\njump 3\n", 3,
     {"script line=1", "script-fail line=2 reason=\"unknown command jump\"", "exit code=3"}},
};

// The row's name becomes the end of the test's name, so names must be unique and made of letters
// and digits; GoogleTest rejects duplicates, spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Gallery, GalleryScript, testing::ValuesIn(kScripts),
                         [](const testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

// The command itself is valid, but its expectation is not met; the run still ends with code 3, as
// for an unknown command. The expected fragment stops at the quote that opens the control's text,
// so the test does not depend on what the control holds.
TEST(GalleryScriptTimeout, UnmetExpectationFailsAfterTenSeconds) {
  TempDir dir;
  const GalleryRun run = RunGallery(dir, "window 100\ntext 105 \"Never\"\n");
  EXPECT_EQ(run.exitCode, 3);
  ExpectInOrder(run, {"script line=1", "script-fail line=2 reason=\"control 105 holds \\\"", "exit code=3"});
}

// Two processes share one script: the second starts where the first stopped.
TEST(GallerySharedScript, SecondProcessContinuesTheScript) {
  TempDir dir;
  const std::string cursor = dir / "cursor.pos";
  WriteFile(cursor, "");
  // "click 2" ends the first process with four lines left over. The second "window 100" is
  // therefore meant for the dialog of the next process.
  const std::string script = "window 100\nclick 2\nwindow 100\ntype 101 \"Bo\"\ntext 101 \"Bo\"\nkey Esc\n";
  const GalleryRun first = RunGallery(dir, script, {"W16_SCRIPT_POS=" + cursor});
  EXPECT_EQ(first.exitCode, 0);
  ExpectInOrder(first, {"script line=2 text=\"click 2\"", "exit code=0"});
  EXPECT_EQ(ReadFile(dir / "trace.txt").find("line=3"), std::string::npos);

  // The script is rewritten with the same text, so the position kept in the cursor file still
  // points at the right line.
  const GalleryRun both = RunGallery(dir, script, {"W16_SCRIPT_POS=" + cursor});
  EXPECT_EQ(both.exitCode, 0);
  // The trace now holds both runs, one after the other. After the second "start" the next expected
  // line is 3, not 1.
  ExpectInOrder(both, {"script line=2", "exit code=0", "start", "script line=3", "script line=6", "exit code=0"});
}

TEST(GallerySnapshot, WritesAPngOfTheScreen) {
  TempDir dir;
  const GalleryRun run = RunGallery(dir, "window 100\nsnapshot \"gallery.png\"\nkey Esc\n");
  EXPECT_EQ(run.exitCode, 0);
  // A PNG file begins with the byte 0x89, which puts the letters at offsets 1 to 3.
  EXPECT_EQ(ReadFile(dir / "gallery.png").substr(1, 3), "PNG");
}

TEST(GallerySnapshot, TheCaptionStaysActiveWhileTheSystemMenuIsOpen) {
  TempDir dir;
  // The first Esc closes just the menu. The script then waits for the dialog again, so that the
  // second Esc reaches it and ends the program.
  const GalleryRun run = RunGallery(dir, "window 100\nkey Alt+Space\nsnapshot \"menu.png\"\nkey Esc\nwindow 100\nkey Esc\n");
  EXPECT_EQ(run.exitCode, 0);
  w16::Surface shot;
  // An assertion, since the pixel below means nothing if the picture could not be read. The colour
  // it is compared with comes from the test's own process, so both processes must use the same
  // colour scheme.
  ASSERT_TRUE(w16::ReadPng(dir / "menu.png", shot));
  // The dialog is centred on the 640x480 screen; a point of its caption bar right of the
  // title, clear of the menu and the caption's boxes.
  EXPECT_EQ(shot.GetPixel(440, 112), w16::GetSysColor(w16::COLOR_ACTIVECAPTION));
}

}  // namespace

// Without a display, the virtual screen is taken only when asked for or for a script;
// otherwise a window nobody could see is not waited on: the program says why and ends.
TEST(GalleryDisplayChoice, WithoutADisplayOnlyAScriptOrW16UiGivesTheVirtualScreen) {
  struct Case {
    const char* ui;
    bool script;
    int exitCode;
    bool saysNoDisplay;
  } cases[] = {
      {"", false, w16::kNoDisplayExitCode, true},
      {"sdl", false, w16::kNoDisplayExitCode, true},
      {"", true, 0, false},
      {"sdl", true, 0, false},
      {"headless", true, 0, false},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFile(dir / "script.txt", "window 100\nkey Esc\n");
    // Started directly, because RunGallery would set W16_UI=headless and name a script in each
    // case.
    const auto r = RunProgram("gallery", {},
                              {"DISPLAY=", std::string("W16_UI=") + c.ui,
                               "W16_SCRIPT=" + (c.script ? dir / "script.txt" : std::string()),
                               "W16_TRACE=" + (dir / "trace.txt"), "XDG_RUNTIME_DIR=" + dir.path()});
    const std::string what = std::string("W16_UI=") + c.ui + (c.script ? " with a script" : "");
    EXPECT_EQ(r.exitCode, c.exitCode) << what;
    // Compared as a truth value, so the message must appear in the first two cases and must be
    // absent from the others.
    EXPECT_EQ(r.err.find("no display: set DISPLAY or WAYLAND_DISPLAY, or W16_UI=headless for a virtual screen") != std::string::npos,
              c.saysNoDisplay) << what << ": " << r.err;
  }
}
