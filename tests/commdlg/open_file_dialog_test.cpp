// The open-file dialog end to end: the probe program run headless, its Open... button
// pressed by a script that drives the dialog as a user would, the record's answer read
// from the probe's report box, and the trace.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "support/run.h"
#include "support/temp_dir.h"

using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// C: holds APPS with programs, a text and TOOLS; D: is a cdrom drive with a disc labelled
// PHOTOS, which holds a host program (PLAYER, no extension) and a plain file without one;
// E: is a cdrom drive without a disc (its folder is missing). No drive holds the probe, so
// w16 adds Z: for it.
void MakeRoot(const TempDir& dir) {
  for (const char* folder : {"c", "c/APPS", "c/APPS/TOOLS", "disc", "disc/PICS"})
    std::filesystem::create_directory(dir / folder);
  for (const char* file : {"c/NOTES.TXT", "c/APPS/VIEW.EXE", "c/APPS/SETUP.COM", "c/APPS/GO.BAT", "c/APPS/README.TXT",
                           "c/APPS/README", "c/APPS/TOOLS/EDIT.EXE", "disc/PHOTO.EXE", "disc/PLAYER", "disc/NOTES"})
    WriteFile(dir / file, "x");
  std::filesystem::permissions(dir / "disc/PLAYER", std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
  WriteFile(dir / "w16.ini", "[Drives]\nC=" + (dir / "c") + "\nD=" + (dir / "disc") + "\nE=" + (dir / "nodisc") +
                                 "\n[Drive D]\nType=cdrom\nLabel=PHOTOS\n[Drive E]\nType=cdrom\n");
}

struct DialogCase {
  const char* name;
  std::vector<std::string> args;  // the record's fields, see probe.cpp
  // After the probe's Open... is pressed; ends with the probe's report, which is answered
  // and the probe closed.
  const char* script;
  std::vector<std::string> trace;  // in this order, among the trace's events
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

class OpenFileDialog : public testing::TestWithParam<DialogCase> {};

TEST_P(OpenFileDialog, AnswersTheRecord) {
  const DialogCase& c = GetParam();
  TempDir dir;
  MakeRoot(dir);
  WriteFile(dir / "script.txt", std::string("window 100\nclick 102\n") + c.script + "answer OK\nclick 2\n");
  // The probe starts in C:'s folder, so that C:\ is its current directory; elsewhere it
  // would start on the drive w16 adds for it.
  std::filesystem::current_path(dir / "c");
  const auto run = RunProgram("open_file_probe", c.args,
                              {"W16_ROOT=" + dir.path(), "W16_UI=headless", "W16_SCRIPT=" + (dir / "script.txt"),
                               "W16_TRACE=" + (dir / "trace.txt"), "XDG_RUNTIME_DIR=" + dir.path()});
  const std::string trace = ReadFile(dir / "trace.txt");
  EXPECT_EQ(run.exitCode, 0) << trace;
  std::size_t at = 0;
  for (const auto& want : c.trace) {
    at = trace.find(want, at);
    ASSERT_NE(at, std::string::npos) << "missing or out of order: " << want << "\n" << trace;
  }
}

const DialogCase kCases[] = {
    {"TypedNameInTheListedDirectory",
     {"dir=C:\\APPS", "ext=exe"},
     R"s(window 1536
text 1152 "*.exe;*.com;*.bat"
items 1120 "go.bat" "setup.com" "view.exe"
items 1121 "c:\\" "apps" "tools"
text 1088 "c:\\apps"
items 1136 "Executable Files" "All files (*.*)"
items 1137 "c:" "d: photos" "e:" "z:"
settext 1152 ""
type 1152 "setup.com"
click 1
message "result=1 error=0 file=C:\\APPS\\SETUP.COM title=SETUP.COM offsets=8,14 index=1 flags=3076 cwd=C:\\APPS"
)s",
     {"window-create hwnd=", "template=1536 class=\"#32770\" caption=\"Open\"", "chdir path=\"C:\\\\APPS\" ok=1",
      "window-destroy", "messagebox caption=\"Probe\""}},
    {"SelectedFileFillsTheNameAndDoubleClickChooses",
     {"dir=C:\\APPS"},
     R"s(window 1536
select 1120 0
text 1152 "go.bat"
dblclick 1120 2
message "result=1 error=0 file=C:\\APPS\\VIEW.EXE title=VIEW.EXE offsets=8,13 index=1 flags=3076 cwd=C:\\APPS"
)s",
     {}},
    {"OpenfileTypesAFullPath",
     {"dir=C:\\APPS"},
     R"s(openfile "C:\\APPS\\TOOLS\\EDIT.EXE"
message "result=1 error=0 file=C:\\APPS\\TOOLS\\EDIT.EXE title=EDIT.EXE offsets=14,19 index=1 flags=3076 cwd=C:\\APPS\\TOOLS"
)s",
     {"script line=3 text=\"openfile", "window-destroy", "chdir path=\"C:\\\\APPS\\\\TOOLS\" ok=1", "messagebox"}},
    {"DefaultExtensionOnARelativeName",
     {"dir=C:\\APPS"},
     R"s(openfile "..\\notes"
message "result=1 error=0 file=C:\\NOTES.TXT title=NOTES.TXT offsets=3,9 index=1 flags=2052 cwd=C:\\"
)s",
     {}},
    // The default extension completes a name that is not there, and never changes one that is.
    {"DefaultExtensionNotAddedToAFileThatIsThere",
     {"dir=D:\\"},
     R"s(openfile "D:\\PLAYER"
message "result=1 error=0 file=D:\\PLAYER title=PLAYER offsets=3,9 index=1 flags=3076 cwd=D:\\"
)s",
     {}},
    {"DefaultExtensionNotAddedWhenBothAreThere",
     {"dir=C:\\APPS"},
     R"s(openfile "readme"
message "result=1 error=0 file=C:\\APPS\\README title=README offsets=8,14 index=1 flags=3076 cwd=C:\\APPS"
)s",
     {}},
    {"DefaultExtensionCompletesANameThatIsNotThere",
     {"dir=C:\\APPS"},
     R"s(openfile "later"
message "result=1 error=0 file=C:\\APPS\\LATER.TXT title=LATER.TXT offsets=8,14 index=1 flags=2052 cwd=C:\\APPS"
)s",
     {}},
    // Host programs have no extension: the executables' filter lists them by their execute bit.
    {"HostProgramsListedAmongExecutables",
     {"dir=D:\\"},
     R"s(window 1536
items 1120 "photo.exe" "player"
select 1136 1
items 1120 "notes" "photo.exe" "player"
dblclick 1120 2
message "result=1 error=0 file=D:\\PLAYER title=PLAYER offsets=3,9 index=2 flags=3076 cwd=D:\\"
)s",
     {}},
    {"OpenfileCancelPutsTheDirectoryBack",
     {"dir=C:\\APPS"},
     R"s(openfile cancel
message "result=0 error=0 file= title= offsets=0,0 index=1 flags=2052 cwd=C:\\"
)s",
     {"chdir path=\"C:\\\\APPS\" ok=1", "window-destroy", "chdir path=\"C:\\\\\" ok=1", "messagebox"}},
    {"EscapeCancels",
     {},
     R"s(window 1536
key Esc
message "result=0 error=0 file= title= offsets=0,0 index=1 flags=2052 cwd=C:\\"
)s",
     {}},
    {"TypedPatternsRefilter",
     {"dir=C:\\APPS"},
     R"s(window 1536
settext 1152 "*.txt"
click 1
text 1152 "*.txt"
items 1120 "readme.txt"
settext 1152 "C:\\*.TXT;*.BAT"
key Enter
text 1088 "c:\\"
items 1120 "notes.txt"
openfile cancel
message "result=0 error=0 file= title= offsets=0,0 index=1 flags=2052 cwd=C:\\"
)s",
     {}},
    {"DirectoriesEnteredByDoubleClickNameAndEnter",
     {"dir=C:\\APPS"},
     R"s(window 1536
dblclick 1121 2
text 1088 "c:\\apps\\tools"
items 1120 "edit.exe"
items 1121 "c:\\" "apps" "tools"
dblclick 1121 1
text 1088 "c:\\apps"
type 1152 "tools"
click 1
text 1088 "c:\\apps\\tools"
text 1152 "*.exe;*.com;*.bat"
select 1121 1
key Enter
text 1088 "c:\\apps"
type 1152 "\\"
click 1
text 1088 "c:\\"
items 1121 "c:\\" "apps" "windows"
openfile cancel
message "result=0 error=0 file= title= offsets=0,0 index=1 flags=2052 cwd=C:\\"
)s",
     {}},
    {"OkClickedAfterTheDirectoryListReadsTheName",
     {"dir=C:\\APPS"},
     R"s(window 1536
settext 1152 "setup.com"
select 1121 2
click 1
message "result=1 error=0 file=C:\\APPS\\SETUP.COM title=SETUP.COM offsets=8,14 index=1 flags=3076 cwd=C:\\APPS"
)s",
     {}},
    {"ChangingDrives",
     {"dir=C:\\APPS"},
     R"s(window 1536
select 1137 1
text 1088 "d:\\"
items 1120 "photo.exe" "player"
items 1121 "d:\\" "pics"
dblclick 1120 0
message "result=1 error=0 file=D:\\PHOTO.EXE title=PHOTO.EXE offsets=3,9 index=1 flags=3076 cwd=D:\\"
)s",
     {}},
    {"EmptyCdDriveWarnsAndStays",
     {"dir=C:\\APPS"},
     R"s(window 1536
select 1137 2
message "There is no disc in drive E:.\nInsert a disc and choose the drive again."
answer OK
window 1536
text 1137 "c:"
text 1088 "c:\\apps"
items 1120 "go.bat" "setup.com" "view.exe"
openfile cancel
message "result=0 error=0 file= title= offsets=0,0 index=1 flags=2052 cwd=C:\\"
)s",
     {"messagebox caption=\"Open\" flags=48 text=\"There is no disc in drive E:."}},
    {"PathTooLongForTheBuffer",
     {"dir=C:\\APPS", "max=16"},
     R"s(openfile "view.exe"
message "result=0 error=12291 file= title= offsets=0,0 index=1 flags=2052 cwd=C:\\"
)s",
     {}},
    {"PathMustExist",
     {},
     R"s(openfile "C:\\NOPE\\X.EXE"
message "C:\\NOPE\\X.EXE\nThis directory does not exist.\nCheck the path and try again."
answer OK
window 1536
openfile cancel
message "result=0 error=0 file= title= offsets=0,0 index=1 flags=2052 cwd=C:\\"
)s",
     {}},
    {"WithoutPathMustExistAMissingDirectoryIsReturned",
     {"flags=4"},
     R"s(openfile "C:\\NOPE\\X.EXE"
message "result=1 error=0 file=C:\\NOPE\\X.EXE title=X.EXE offsets=8,10 index=1 flags=1028 cwd=C:\\"
)s",
     {}},
    {"FileMustExist",
     {"dir=C:\\APPS", "flags=6148"},
     R"s(openfile "gone.exe"
message "gone.exe\nThis file does not exist.\nCheck the name and try again."
answer OK
openfile "go.bat"
message "result=1 error=0 file=C:\\APPS\\GO.BAT title=GO.BAT offsets=8,11 index=1 flags=7172 cwd=C:\\APPS"
)s",
     {}},
    {"CreatePromptAsksForAMissingFile",
     {"dir=C:\\APPS", "flags=10244"},
     R"s(openfile "new.exe"
message "new.exe\nThis file does not exist.\nCreate the file?"
answer No
window 1536
openfile "new.exe"
answer Yes
message "result=1 error=0 file=C:\\APPS\\NEW.EXE title=NEW.EXE offsets=8,12 index=1 flags=11268 cwd=C:\\APPS"
)s",
     {"messagebox-result value=7", "messagebox-result value=6"}},
    {"NoChangeDirKeepsTheCurrentDirectory",
     {"dir=C:\\APPS", "flags=2060"},
     R"s(openfile "view.exe"
message "result=1 error=0 file=C:\\APPS\\VIEW.EXE title=VIEW.EXE offsets=8,13 index=1 flags=3084 cwd=C:\\"
)s",
     {}},
    {"InvalidTypedName",
     {},
     R"s(openfile "a|b"
message "a|b\nThis is not a valid file name."
answer OK
openfile cancel
message "result=0 error=0 file= title= offsets=0,0 index=1 flags=2052 cwd=C:\\"
)s",
     {}},
    {"TitleFilterIndexAndInitialName",
     {"dir=C:\\APPS", "title=Pick", "index=2", "file=readme.txt"},
     R"s(window "Pick"
text 1152 "readme.txt"
items 1120 "go.bat" "readme" "readme.txt" "setup.com" "view.exe"
select 1136 0
items 1120 "go.bat" "setup.com" "view.exe"
text 1152 "readme.txt"
select 1136 1
click 1
message "result=1 error=0 file=C:\\APPS\\README.TXT title=README.TXT offsets=8,15 index=2 flags=2052 cwd=C:\\APPS"
)s",
     {}},
    {"MissingInitialDirectoryListsTheCurrentOne",
     {"dir=C:\\NOPE"},
     R"s(window 1536
text 1088 "c:\\"
items 1121 "c:\\" "apps" "windows"
openfile cancel
message "result=0 error=0 file= title= offsets=0,0 index=1 flags=2052 cwd=C:\\"
)s",
     {}},
    {"WrongStructSizeFailsWithoutADialog",
     {"size=1"},
     R"s(message "result=0 error=1 file= title= offsets=0,0 index=1 flags=2052 cwd=C:\\"
)s",
     {}},
    {"InvalidInitialNameFailsWithoutADialog",
     {"file=a|b"},
     R"s(message "result=0 error=12290 file=a|b title= offsets=0,0 index=1 flags=2052 cwd=C:\\"
)s",
     {}},
};

INSTANTIATE_TEST_SUITE_P(Probe, OpenFileDialog, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DialogCase>& info) { return info.param.name; });

// In C:\APPS the Directories tree shows three folders (c:\ and apps open, tools closed),
// each set in 8 pixels further than the one above; the Drives box shows c: with the fixed
// drive's picture (its green light).
TEST(OpenFileDialogLook, FoldersOfTheTreeAndTheDrivesPicture) {
  TempDir dir;
  MakeRoot(dir);
  WriteFile(dir / "script.txt",
            "window 100\nclick 102\nwindow 1536\nsnapshot \"tree.png\"\nopenfile cancel\nanswer OK\nclick 2\n");
  std::filesystem::current_path(dir / "c");
  const auto run = RunProgram("open_file_probe", {"dir=C:\\APPS"},
                              {"W16_ROOT=" + dir.path(), "W16_UI=headless", "W16_SCRIPT=" + (dir / "script.txt"),
                               "W16_TRACE=" + (dir / "trace.txt"), "XDG_RUNTIME_DIR=" + dir.path()});
  ASSERT_EQ(run.exitCode, 0) << ReadFile(dir / "trace.txt");
  w16::Surface screen(1, 1);
  ASSERT_TRUE(w16::ReadPng(dir / "tree.png", screen));
  const w16::COLORREF yellow = w16::RGB(255, 255, 0), green = w16::RGB(0, 255, 0);
  // The leftmost yellow pixel of each folder: rows with yellow less than 3 rows apart
  // belong to one folder.
  std::vector<int> folderLefts;
  bool light = false;
  int lastYellowRow = -10;
  for (int y = 0; y < screen.height; ++y) {
    int left = -1;
    for (int x = 0; x < screen.width; ++x) {
      light = light || screen.GetPixel(x, y) == green;
      if (left < 0 && screen.GetPixel(x, y) == yellow) left = x;
    }
    if (left < 0) continue;
    if (y - lastYellowRow >= 3) folderLefts.push_back(left);
    folderLefts.back() = std::min(folderLefts.back(), left);
    lastYellowRow = y;
  }
  ASSERT_EQ(folderLefts.size(), 3u);
  EXPECT_EQ(folderLefts[1] - folderLefts[0], 8);
  EXPECT_EQ(folderLefts[2] - folderLefts[1], 8);
  EXPECT_TRUE(light);
}

}  // namespace
