// setup from end to end: the real program on a distribution disk in CD drive D:, headless,
// driven by a script; what it did is read from the trace and from the files it left.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "installer/setup_fixture.h"

using namespace testing_support;
using setup_testing::SetupRun;
using setup_testing::kRunTimeoutMs;
namespace fs = std::filesystem;

namespace {

// Installs from a disc folder that each test fills itself, then checks the outcome from two sides:
// the trace for what setup did and in which order, the files for what it left. A test puts its
// files and Setup.inf on the disc first, then Run hands the program a script of clicks and
// expected messages and returns the trace once setup has ended. Two tests start the program
// themselves, because they need another program path or another PATH. The exit code and error
// output of the latest start are in the fixture's result.
const char kViewerScript[] =
    "[Setup]\r\nName=Photo Viewer\r\nDefDir=c:\\photos\r\nReadMe=README.TXT\r\nSpaceNeeded=850\r\n"
    "[Files]\r\nVIEWER.EX_=$D\\VIEWER.EXE\r\nREADME.TXT=$D\\README.TXT\r\nPHOTOS.IN_=$W\\PHOTOS.INI\r\n"
    "PHOTOLIB.DL_=$S\\PHOTOLIB.DLL\r\n"
    "[ProgManGroups]\r\nPHOTOS.GRP=Photo Viewer\r\n[ProgManItems]\r\n1=Photo Viewer,Photo Viewer,VIEWER.EXE\r\n";

// The backslashes are doubled so that the script holds a backslash and a letter; a real line break
// inside a message would end the script's line too early.
const char kAnswerEverything[] =
    "window 100\n"
    "click 101\n"
    "message \"Do you want Setup to create a\\n\\rProgram Manager icon?\"\n"
    "answer Yes\n"
    "message \"Do you want to view the README file?\"\n"
    "answer Yes\n"
    "message \"Photo Viewer setup complete\"\n"
    "answer OK\n";

// Gives the same noise for the same seed on every run, since unsigned arithmetic wraps in a
// defined way. The byte is taken from bit 16 upwards because the lowest bits of such a generator
// repeat after very few steps.
std::string Bytes(std::size_t n, unsigned seed) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    s[i] = static_cast<char>(seed >> 16);
  }
  return s;
}

}  // namespace

TEST_F(SetupRun, TheWholeInstallationFromTheDisc) {
  std::string viewer;
  for (int i = 0; i < 2000; ++i) viewer += "photo " + std::to_string(i % 37) + " of the viewer\n";
  // Repetitive text, noise and a long run of zeros give the compressor three different kinds of
  // input. The whole is 53,458 bytes, and the copy's result must be this unpacked size, not the
  // size on the disc.
  viewer += Bytes(3000, 7) + std::string(5000, '\0');
  PutCompressed("VIEWER.EX_", viewer);
  Put("README.TXT", "Read me first.\r\n");
  PutCompressed("PHOTOS.IN_", "[Viewer]\r\nSlides=12\r\n");
  // An empty file must come through compression and copying as a success with result 0; a failed
  // copy has a negative result.
  PutCompressed("PHOTOLIB.DL_", "");
  Put("Setup.inf", kViewerScript);

  // These lines check the name and directory taken from Setup.inf before anything is clicked, so a
  // wrong default cannot pass unnoticed.
  auto t = Run(std::string("window \"Photo Viewer Setup\"\n"
                           "text 102 \"Welcome to Photo Viewer.\"\n"
                           "text 104 \"Enter the name of the directory to install Photo Viewer in:\"\n"
                           "text 103 \"c:\\\\photos\"\n") + kAnswerEverything);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  ExpectInOrder(t, {"window-create hwnd=256 template=100 class=\"MainDialog\" caption=\"Setup\"",
                    "mkdir path=\"c:\\\\photos\" ok=1",
                    "window-create hwnd=",  // the copy dialog
                    "copy source=\"D:\\\\VIEWER.EX_\" dest=\"C:\\\\PHOTOS\\\\VIEWER.EXE\" result=" +
                        std::to_string(viewer.size()),
                    "copy source=\"D:\\\\README.TXT\" dest=\"C:\\\\PHOTOS\\\\README.TXT\" result=16",
                    "copy source=\"D:\\\\PHOTOS.IN_\" dest=\"C:\\\\WINDOWS\\\\PHOTOS.INI\" result=21",
                    "copy source=\"D:\\\\PHOTOLIB.DL_\" dest=\"C:\\\\WINDOWS\\\\SYSTEM\\\\PHOTOLIB.DLL\" result=0",
                    "messagebox caption=\"Setup\" flags=36 text=\"Do you want Setup to create a\\n\\rProgram Manager icon?\"",
                    "dde-execute service=\"PROGMAN\" data=\"[CreateGroup(Photo Viewer,PHOTOS.GRP)]\\x00\" ok=1",
                    "dde-execute service=\"PROGMAN\" data=\"[ShowGroup(Photo Viewer,1)]\\x00\" ok=1",
                    "dde-execute service=\"PROGMAN\" data=\"[AddItem(C:\\\\PHOTOS\\\\VIEWER.EXE,Photo Viewer)]\\x00\" ok=1",
                    "dde-execute service=\"PROGMAN\" data=\"[ExitProgman(1)]\\x00\" ok=1",
                    "messagebox caption=\"Setup\" flags=36 text=\"Do you want to view the README file?\"",
                    "shellexecute file=\"C:\\\\PHOTOS\\\\README.TXT\" result=33",
                    "messagebox caption=\"Setup\" flags=64 text=\"Photo Viewer setup complete\"",
                    "window-destroy hwnd=256", "exit code=0"});
  // The opener writes this line from a process of its own, so it is waited for in the trace file
  // instead of being looked up in the lines already read.
  EXPECT_TRUE(WaitForTraceText(trace, "opener file=" + dir / "c/photos/README.TXT", 5000));
  // The ordered list above accepts any window as the copy dialog; this count ties it to template
  // 102 and to a single creation.
  EXPECT_EQ(CountLines(t, "template=102"), 1);
  // The host folder has the lower case of DefDir, because mkdir received the path as written,
  // although the copy is traced with C:\PHOTOS.
  EXPECT_EQ(Installed("photos/VIEWER.EXE"), viewer);
  EXPECT_EQ(Installed("photos/README.TXT"), "Read me first.\r\n");
  EXPECT_EQ(Installed("WINDOWS/PHOTOS.INI"), "[Viewer]\r\nSlides=12\r\n");
  EXPECT_EQ(Installed("WINDOWS/SYSTEM/PHOTOLIB.DLL"), "");
  // The group is in the desktop's menu: its entry running the installed viewer, and the
  // product's own Uninstall entry.
  std::vector<std::string> entries;
  for (const auto& e : fs::directory_iterator(dir / "data/applications")) entries.push_back(ReadFile(e.path()));
  // A directory listing has no fixed order, so the entries are searched by content; a count of 1
  // also rules out duplicates.
  const auto has = [&](const std::string& text) {
    return std::count_if(entries.begin(), entries.end(), [&](const std::string& e) { return e.find(text) != std::string::npos; });
  };
  EXPECT_EQ(entries.size(), 2u);
  EXPECT_EQ(has("c/photos/VIEWER.EXE"), 1);
  EXPECT_EQ(has("\"w16 uninstall Photo Viewer\""), 1);
}

TEST_F(SetupRun, ErrorBoxesAndRetrying) {
  Put("README.TXT", "text");
  Put("Setup.inf", "[Setup]\nName=Demo\nSpaceNeeded=1\n[Files]\nREADME.TXT=$D\\README.TXT\n");
  auto t = Run(
      "window \"Demo Setup\"\n"
      "text 103 \"c:\\\\\"\n"
      "settext 103 \"C:\\\\NEW\\\\SUB\"\n"
      "click 101\n"
      "message \"Unable to create destination directory.\\n\\rPlease re-enter a valid directory\"\n"
      "answer OK\n"
      "settext 103 \"Q:\\\\APP\"\n"
      "click 101\n"
      "message \"Unable to create destination directory.\\n\\rPlease re-enter a valid directory\"\n"
      "answer OK\n"
      "settext 103 \"P:\\\\\"\n"
      "click 101\n"
      "message \"Insufficient room on destination drive.\\n\\rClear some space or enter a different destination.\"\n"
      "answer OK\n"
      "settext 103 \"C:\\\\NEW\"\n"
      "click 101\n"
      "answer No\n"
      "answer No\n"
      "message \"Demo setup complete\"\n"
      "answer OK\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  ExpectInOrder(t, {"mkdir path=\"C:\\\\NEW\\\\SUB\" ok=0", "messagebox caption=\"Error\" flags=48",
                    "messagebox caption=\"Error\" flags=48", "chdir path=\"P:\\\\\" ok=1",
                    "messagebox caption=\"Error\" flags=48 text=\"Insufficient room",
                    "mkdir path=\"C:\\\\NEW\" ok=1", "copy source=\"D:\\\\README.TXT\" dest=\"C:\\\\NEW\\\\README.TXT\"",
                    "exit code=0"});
  EXPECT_FALSE(fs::exists(dir / "c/NEW/SUB"));
  EXPECT_EQ(Installed("NEW/README.TXT"), "text");
}

namespace {

// The file clock may count from another starting point than time_t, so the stamp is carried over
// as a distance from now: a time 86400 seconds ahead becomes the file clock's now plus one day.
// The result can be off by about a second, which is far less than the gaps used here.
void SetStamp(const std::string& path, std::time_t when) {
  fs::last_write_time(path, fs::file_time_type::clock::now() +
                                std::chrono::seconds(when - std::time(nullptr)));
}

}  // namespace

TEST_F(SetupRun, EveryKindOfEntry) {
  const std::string longKey(80, 'L');
  for (const char* name : {"OLDER.TXT", "NEWER.TXT", "NODIR.TXT", "DOTS.TXT", "UP.TXT", "lower.txt"})
    Put(name, std::string("new ") + name);
  Put(longKey, "long");
  // A decoy just above the disc folder: the installed DOTS.TXT must hold the disc's text, not this
  // one.
  WriteFile(dir / "DOTS.TXT", "outside the disc");
  // Compressed in full and cut in half afterwards, so setup meets a file that begins properly and
  // ends early. The failed copy must leave the KEPT.EXE already installed as it was.
  PutCompressed("CUT.EX_", std::string(4000, 'x') + Bytes(4000, 3));
  const std::string whole = ReadFile(disc + "/CUT.EX_");
  Put("CUT.EX_", whole.substr(0, whole.size() / 2));  // a truncated compressed file
  fs::create_directories(dir / "c/EDGE");
  WriteFile(dir / "c/EDGE/OLDER.TXT", "old");
  SetStamp(dir / "c/EDGE/OLDER.TXT", 946684800);  // 2000
  WriteFile(dir / "c/EDGE/NEWER.TXT", "kept");
  SetStamp(dir / "c/EDGE/NEWER.TXT", std::time(nullptr) + 86400);
  WriteFile(dir / "c/EDGE/KEPT.EXE", "kept");
  // The date of 2000 matters: with a newer stamp the entry would be skipped like NEWER.TXT, and
  // the file would survive without the failing copy ever being tried.
  SetStamp(dir / "c/EDGE/KEPT.EXE", 946684800);
  Put("Setup.inf", "[Setup]\nName=Edge\nDefDir=C:\\EDGE\n[Files]\n"
                   "MISSING.TXT=$D\\MISSING.TXT\n"
                   "CUT.EX_=$D\\KEPT.EXE\n"
                   "OLDER.TXT=$D\\OLDER.TXT\n"
                   "NEWER.TXT=$D\\NEWER.TXT\n"
                   "EMPTY=\n"
                   "NODIR.TXT=$D\\NODIR\\NODIR.TXT\n"
                   "OLDER.TXT=C:\\ELSEWHERE.TXT\n"
                   "NODIR.TXT=$Q\\NODIR.TXT\n"
                   "lower.txt=$d\\lower.txt\n"
                   "..\\..\\DOTS.TXT=$D\\DOTS.TXT\n"
                   "UP.TXT=$D\\..\\..\\..\\UP.TXT\n" +
                       longKey + "=$D\\LONG.TXT\n");
  // Boxes come in the order of the [Files] entries. EMPTY and NEWER.TXT are passed over without
  // one, and after each error the next entry is still handled. For the 80-character key the box
  // shows the value as written, with $D not replaced.
  auto t = Run(
      "window 100\n"
      "click 101\n"
      "message \"Cannot open source file:\\r\\nD:\\\\MISSING.TXT\"\n"
      "answer OK\n"
      "message \"Cannot copy file:\\r\\nC:\\\\EDGE\\\\KEPT.EXE\"\n"
      "answer OK\n"
      "message \"Cannot copy file:\\r\\nC:\\\\EDGE\\\\NODIR\\\\NODIR.TXT\"\n"
      "answer OK\n"
      // A repeated key reads its first value: these two are the entries above again.
      "message \"Cannot copy file:\\r\\nC:\\\\EDGE\\\\NODIR\\\\NODIR.TXT\"\n"
      "answer OK\n"
      "message \"Cannot copy file:\\r\\n$D\\\\LONG.TXT\"\n"
      "answer OK\n"
      "answer No\n"
      "answer No\n"
      "message \"Edge setup complete\"\n"
      "answer OK\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // What was there before is kept when the copy fails or the copy is not newer.
  EXPECT_EQ(Installed("EDGE/KEPT.EXE"), "kept");
  EXPECT_EQ(Installed("EDGE/NEWER.TXT"), "kept");
  EXPECT_EQ(Installed("EDGE/OLDER.TXT"), "new OLDER.TXT");
  EXPECT_EQ(Installed("EDGE/LOWER.TXT"), "new lower.txt");
  EXPECT_EQ(Installed("EDGE/DOTS.TXT"), "new DOTS.TXT");  // ".." stops at the disc's root
  EXPECT_EQ(Installed("UP.TXT"), "new UP.TXT");           // and at drive C:'s
  EXPECT_FALSE(fs::exists(dir / "UP.TXT"));
  // With LONG.TXT refused and UP.TXT at the root of C:, the folder ends up with five files:
  // OLDER.TXT, NEWER.TXT, KEPT.EXE, LOWER.TXT and DOTS.TXT.
  EXPECT_FALSE(fs::exists(dir / "c/EDGE/LONG.TXT"));
  EXPECT_EQ(CountLines(t, "copy source=\"D:\\\\NEWER.TXT\""), 0);
  // The 13 is the length of "new lower.txt"; the lower-case names in the script appear in upper
  // case on both sides of the copy.
  EXPECT_EQ(CountLines(t, "copy source=\"D:\\\\LOWER.TXT\" dest=\"C:\\\\EDGE\\\\LOWER.TXT\" result=13"), 1);
  EXPECT_EQ(CountLines(t, "copy source=\"D:\\\\CUT.EX_\" dest=\"C:\\\\EDGE\\\\KEPT.EXE\" result=-"), 1);
  // Nothing half-written is left beside the files.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "c/EDGE"), fs::directory_iterator()), 5);
}

TEST_F(SetupRun, DestinationsOnADiscAndSpaceFiguresBeyondSixteenBits) {
  Put("README.TXT", "text");
  // 4,000,000,000 units read as 16 bits wrapped to 10,240: ten megabytes, which any disk has.
  Put("Setup.inf", "[Setup]\nName=Big\nSpaceNeeded=4000000000\n[Files]\nREADME.TXT=$D\\README.TXT\n");
  // The host folder behind D: can be written to, so the refusal has to come from the drive being a
  // CD; the check for NEWDIR below confirms that. Esc then leaves setup without copying, which
  // still counts as exit code 0.
  auto t = Run(
      "window 100\n"
      "settext 103 \"D:\\\\NEWDIR\"\n"
      "click 101\n"
      "message \"Unable to create destination directory.\\n\\rPlease re-enter a valid directory\"\n"
      "answer OK\n"
      "settext 103 \"C:\\\\BIG\"\n"
      "click 101\n"
      "message \"Insufficient room on destination drive.\\n\\rClear some space or enter a different destination.\"\n"
      "answer OK\n"
      "key Esc\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_FALSE(fs::exists(disc + "/NEWDIR")) << "nothing is made in the disc's folder";
  EXPECT_EQ(CountLines(t, "copy source="), 0);

  // One more than 32 bits can hold, since 4294967295 is the largest figure that fits. It gets a
  // message of its own, as no comparison with free space can be made.
  Put("Setup.inf", "[Setup]\nName=Big\nSpaceNeeded=4294967296\n");
  t = Run(
      "window 100\n"
      "settext 103 \"C:\\\\BIG\"\n"
      "click 101\n"
      "message \"The setup script's SpaceNeeded figure is too large.\\n\\rNo drive can hold the product.\"\n"
      "answer OK\n"
      "key Esc\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
}

// Opening a FIFO normally blocks until something opens its other end, so a copy that simply opened
// these would hang until the timeout. One stands in for a source and one for a destination, and
// the box names whichever is at fault. B.TXT comes last to show that the list is carried on.
TEST_F(SetupRun, FifosInAFilesPlaceAreReportedAndTheRestIsCopied) {
  ASSERT_EQ(::mkfifo((disc + "/PIPE.EX_").c_str(), 0644), 0);
  fs::create_directories(dir / "c/APP");
  ASSERT_EQ(::mkfifo((dir / "c/APP/OUT.TXT").c_str(), 0644), 0);
  Put("A.TXT", "a");
  Put("B.TXT", "b");
  Put("Setup.inf", "[Setup]\nName=Pipes\nDefDir=C:\\APP\n[Files]\nPIPE.EX_=$D\\PIPE.EXE\nA.TXT=$D\\OUT.TXT\n"
                   "B.TXT=$D\\B.TXT\n");
  auto t = Run(
      "window 100\n"
      "click 101\n"
      "message \"Cannot copy file:\\r\\nD:\\\\PIPE.EX_\"\n"
      "answer OK\n"
      "message \"Cannot copy file:\\r\\nC:\\\\APP\\\\OUT.TXT\"\n"
      "answer OK\n"
      "answer No\n"
      "answer No\n"
      "message \"Pipes setup complete\"\n"
      "answer OK\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(fs::is_fifo(dir / "c/APP/OUT.TXT")) << "a FIFO is never replaced by a file";
  EXPECT_EQ(Installed("APP/B.TXT"), "b");
}

TEST_F(SetupRun, APathTooLongForTheScriptIsSaidAndNothingElseIsRead) {
  // Nine folders of eight letters: cut to the module-name buffer's 78 characters, the path
  // ends inside the ninth, and its directory is the eighth folder, whose script is not
  // this disc's.
  std::string parent = disc, dosDeep = "D:";
  // One loop builds the host path and its DOS spelling side by side, from A to H. The ninth folder
  // is added separately so that parent still names the eighth, where the misleading script is
  // placed.
  for (char c = 'A'; c < 'I'; ++c) parent += "/" + std::string(8, c), dosDeep += "\\\\" + std::string(8, c);
  const std::string deep = parent + "/IIIIIIII";
  dosDeep += "\\\\IIIIIIII\\\\SETUP.EXE";
  fs::create_directories(deep);
  fs::copy_file(BinDir() + "/setup", deep + "/SETUP.EXE");
  WriteFile(parent + "/Setup.inf", "[Setup]\nName=Wrong\n");
  WriteFile(dir / "script.txt",
            "message \"Setup cannot run from a path longer than 78 characters:\\r\\n" + dosDeep + "\"\nanswer OK\n");
  std::vector<std::string> env = Env();
  env.push_back("W16_SCRIPT=" + dir / "script.txt");
  result = RunProgram(fs::relative(deep + "/SETUP.EXE", BinDir()).string(), {}, env);
  ASSERT_TRUE(WaitForChainEnd(trace, 60000));
  const auto t = ReadTrace(trace);
  // Unlike the other refusals this one ends with exit code 1, and the welcome window is never
  // made. No script-fail line means that the message matched to the letter.
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_EQ(CountLines(t, "script-fail"), 0);
  EXPECT_EQ(CountLines(t, "template=100"), 0);
}

// A setup started where no script lies says where it looked and installs nothing, rather
// than welcome to an unnamed product and report an empty installation as complete.
TEST_F(SetupRun, WithoutSetupInfSaysWhichFolderItLookedIn) {
  // The fixture puts only SETUP.EXE on the disc, so a single box is expected and a single answer
  // is enough.
  auto t = Run("answer OK\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // The message gives the folder both as a DOS path and as the host path behind it.
  ExpectInOrder(t, {"messagebox caption=\"Setup\" flags=16 text=\"Setup cannot find its script Setup.inf in the "
                    "folder D:\\\\ (" + disc + ")", "window-destroy hwnd=256", "exit code=0"});
  EXPECT_EQ(CountLines(t, "copy "), 0);
  EXPECT_EQ(CountLines(t, "messagebox "), 1);
}

// No opener on this desktop: the README step says so instead of passing in silence.
TEST_F(SetupRun, ReadMeWithoutAnOpenerIsReported) {
  fs::remove(dir / "bin/xdg-open");
  Put("README.TXT", "Read me first.\r\n");
  Put("Setup.inf", "[Setup]\r\nName=Photo Viewer\r\nDefDir=c:\\photos\r\nReadMe=README.TXT\r\n"
                   "[Files]\r\nREADME.TXT=$D\\README.TXT\r\n");
  std::vector<std::string> env = Env();
  WriteFile(dir / "script.txt",
            "window 100\nclick 101\nanswer No\nanswer Yes\n"
            "message \"Cannot show the README file C:\\\\PHOTOS\\\\README.TXT:\\r\\nno program on this desktop "
            "opens documents (xdg-open, from the xdg-utils package).\"\n"
            "answer OK\nmessage \"Photo Viewer setup complete\"\nanswer OK\n");
  env.push_back("W16_SCRIPT=" + dir / "script.txt");
  // PATH is narrowed to the test's bin folder, which still holds the w16 link. Matching at
  // position 0 leaves variables alone that merely contain the text.
  for (std::string& e : env)
    if (e.rfind("PATH=", 0) == 0) e = "PATH=" + dir / "bin";
  result = RunProgram(fs::relative(disc + "/SETUP.EXE", BinDir()).string(), {}, env);
  ASSERT_TRUE(WaitForChainEnd(trace, kRunTimeoutMs));
  const auto t = ReadTrace(trace);
  EXPECT_EQ(CountLines(t, "script-fail"), 0);
  // ShellExecute reports success with values above 32, so 31 brings the warning here where 33
  // passed in the full installation. Setup still goes on to its closing message.
  ExpectInOrder(t, {"shellexecute file=\"C:\\\\PHOTOS\\\\README.TXT\" result=31",
                    "messagebox caption=\"Setup\" flags=48 text=\"Cannot show the README file",
                    "messagebox caption=\"Setup\" flags=64 text=\"Photo Viewer setup complete\"", "exit code=0"});
}
