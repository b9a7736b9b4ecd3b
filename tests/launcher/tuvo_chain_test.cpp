// tuvo from end to end: the real program, headless, driven by a script; every chain of
// instances checked through the trace they write together.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/run.h"
#include "support/temp_dir.h"
#include "support/trace_log.h"

using namespace testing_support;

namespace {

// Runs the launcher as a real process on a throwaway root and judges it by the trace and the
// settings file it leaves. A test prepares the drive map and TUVO.INI, hands over one script for
// the whole chain of instances and gets the parsed trace back. ExpectChain checks that trace
// instance by instance, while ExpectInOrder on the whole trace also relates the launcher's events
// to those of the disc programs. The trace file belongs to the fixture, so a test that runs tuvo
// more than once has to remove it between runs. The constant bounds the wait for a chain to end.
constexpr int kChainTimeoutMs = 30000;

// A disc program: a host script that notes its start and end in the trace, so that the
// tests see when it ran relative to the launcher.
std::string DiscProgram(const std::string& name, const std::string& seconds) {
  // The shell's $$ puts the process id in front, and W16_TRACE is read from the environment the
  // program inherits, so its lines land in the launcher's own trace.
  return "#!/bin/sh\n"
         "echo \"$$ program-start name=" + name + "\" >> \"$W16_TRACE\"\n"
         "sleep " + seconds + "\n"
         "echo \"$$ program-end name=" + name + "\" >> \"$W16_TRACE\"\n";
}

// Gives every test a fresh root with C: and a CD-ROM drive D: labelled PHOTOS that holds two short
// programs. No TUVO.INI is written, so a test that does not call Settings starts as a first use.
class TuvoChain : public ::testing::Test {
 protected:
  void SetUp() override {
    ::mkdir((dir / "c").c_str(), 0755);
    ::mkdir((dir / "c/WINDOWS").c_str(), 0755);
    InsertDisc();
    MapDrive("PHOTOS");
  }
  // Ends what a test left running, such as the help viewer, while the temporary folder still
  // exists: the members are destroyed only after TearDown.
  void TearDown() override { EndTracedProcesses(trace); }

  // Writes the whole of w16.ini anew, so a test can call it again to change the label or to undo a
  // map of its own. An empty label leaves the Label line out.
  void MapDrive(const std::string& label) {
    std::string ini = "[Drives]\nC=" + dir / "c" + "\nD=" + disc + "\nZ=/\n[Drive D]\nType=cdrom\n";
    if (!label.empty()) ini += "Label=" + label + "\n";
    WriteFile(dir / "w16.ini", ini);
  }
  void InsertDisc() {
    ::mkdir(disc.c_str(), 0755);
    AddProgram("VIEWER", "0.3");
    AddProgram("SLIDES", "0.3");
  }
  void AddProgram(const std::string& name, const std::string& seconds) {
    WriteFile(disc + "/" + name, DiscProgram(name, seconds));
    ::chmod((disc + "/" + name).c_str(), 0755);
  }
  void Settings(const std::string& text) { WriteFile(dir / "c/WINDOWS/TUVO.INI", text); }
  std::string SettingsText() { return ReadFile(dir / "c/WINDOWS/TUVO.INI"); }

  // Runs tuvo with the script and waits for the whole chain of instances to end.
  std::vector<TraceLine> Run(const std::string& script, const std::vector<std::string>& args = {}) {
    // One script serves the whole chain: a later instance goes on where the earlier one stopped,
    // which is why line numbers in the trace count from the start of the script and not of the
    // instance.
    WriteFile(dir / "script.txt", script);
    RunProgram("tuvo", args,
               {"W16_ROOT=" + dir.path(), "W16_UI=headless", "W16_SCRIPT=" + (dir / "script.txt"),
                "W16_TRACE=" + trace, "XDG_RUNTIME_DIR=" + dir.path()});
    // The program started here may be only the first of several instances, so its own end is not
    // enough; the trace tells when the last one is done.
    EXPECT_TRUE(WaitForChainEnd(trace, kChainTimeoutMs)) << "the chain did not end";
    return ReadTrace(trace);
  }

  // Has to stay ahead of disc and trace, whose initialisers use it; members are initialised in the
  // order of declaration.
  TempDir dir;
  std::string disc = dir / "disc";
  std::string trace = dir / "trace.txt";
};

// The instances of the chain, each with what it must trace in order.
void ExpectChain(const std::vector<TraceLine>& trace, const std::vector<std::vector<std::string>>& instances) {
  const auto actual = Instances(trace);
  // Stops before the loop could index past the end of the shorter list. It leaves only this
  // helper, so the calling test goes on with its remaining checks.
  ASSERT_EQ(actual.size(), instances.size()) << "instances of the launcher";
  for (std::size_t i = 0; i < instances.size(); ++i) {
    SCOPED_TRACE("instance " + std::to_string(i + 1));
    // The expected texts are fragments of trace lines, and lines that are not named may lie
    // between them.
    ExpectInOrder(actual[i], instances[i]);
  }
}

const char kTwoPrograms[] =
    "[General]\r\nCD Drive=D:\r\n[Discs]\r\n"
    "PHOTOS;1=D:\\VIEWER,Photo viewer\r\nPHOTOS;2=D:\\SLIDES,Slide show\r\n";

}  // namespace

TEST_F(TuvoChain, FirstUseRegisterAndLaunch) {
  auto t = Run(
      "window 102\n"
      "items 1000 \"D:\"\n"
      "click 1\n"
      "window 100\n"
      "text 101 \"\"\n"
      "type 103 \"Photo viewer\"\n"
      "type 101 \"D:\\\\VIEWER\"\n"
      "click 1\n"
      "window 103\n"
      "text 103 \"Photo viewer\"\n");
  // Three instances: the first stores the drive, the second registers the disc, the third
  // launches. The first restart names tuvo through Z:, which the drive map puts on the host's
  // root.
  ExpectChain(t, {{"window-create hwnd=256 template=102 class=\"MainDialog\" caption=\"Tuvo\"",
                   "profile-write file=\"TUVO.INI\" section=\"General\" key=\"CD Drive\" value=\"D:\"",
                   "winexec cmdline=\"Z:\\\\", "exit code=0"},
                  {"window-create hwnd=256 template=100",
                   "profile-write file=\"TUVO.INI\" section=\"Discs\" key=\"PHOTOS;1\" value=\"D:\\\\VIEWER,Photo viewer\"",
                   "exit code=0"},
                  {"window-create hwnd=256 template=103", "timer hwnd=256 id=1 ms=500", "window-hide",
                   "winexec cmdline=\"D:\\\\VIEWER\" show=1 result=", "window-destroy", "exit code=0"}});
  // The last instance ends only after its program.
  ExpectInOrder(t, {"program-start name=VIEWER", "program-end name=VIEWER", "window-destroy", "exit code=0"});
  // The blank after the word keeps "messagebox-result" lines out of the count.
  EXPECT_EQ(CountLines(t, "messagebox "), 0);
  EXPECT_EQ(SettingsText(), "[General]\r\nCD Drive=D:\r\n\r\n[Discs]\r\nPHOTOS;1=D:\\VIEWER,Photo viewer\r\n");
}

TEST_F(TuvoChain, ChooseTheSecondProgram) {
  Settings(kTwoPrograms);
  auto t = Run(
      "window 104\n"
      "items 1000 \"Photo viewer\" \"Slide show\"\n"
      "dblclick 1000 1\n"
      "window 103\n"
      "text 103 \"Slide show\"\n");
  // List positions count from 0 and entries from 1, so the double click on item 1 restarts with
  // /R2.
  ExpectChain(t, {{"window-create hwnd=256 template=104", "BIN\\\\TUVO /R2\" show=1", "exit code=0"},
                  {"args=\"/R2\"", "window-create hwnd=256 template=103", "winexec cmdline=\"D:\\\\SLIDES\"",
                   "exit code=0"}});
  ExpectInOrder(t, {"program-end name=SLIDES", "exit code=0"});
  EXPECT_EQ(CountLines(t, "program-start name=VIEWER"), 0);
}

TEST_F(TuvoChain, OkInTheChooseDialogTakesTheFirstAtOnce) {
  Settings(kTwoPrograms);
  // Nothing is selected before OK is clicked, yet the restart carries /R1.
  auto t = Run("window 104\nclick 1\nwindow 103\ntext 103 \"Photo viewer\"\n");
  ExpectChain(t, {{"BIN\\\\TUVO /R1\""}, {"args=\"/R1\"", "winexec cmdline=\"D:\\\\VIEWER\""}});
}

TEST_F(TuvoChain, AFailedStartReportsAndReopensTheRegisterDialog) {
  Settings("[General]\r\nCD Drive=D:\r\n[Discs]\r\nPHOTOS;1=D:\\VIEWER,Photo viewer\r\n"
           "PHOTOS;2=D:\\MISSING.EXE,Lost program\r\n");
  // Although entry 2 failed, the register dialog opens with the command and title of entry 1, the
  // one that registering replaces.
  auto t = Run(
      "window 103\n"
      "message \"Unable to execute the command:\\r\\nD:\\\\MISSING.EXE\"\n"
      "answer OK\n"
      "window 100\n"
      "text 101 \"D:\\\\VIEWER\"\n"
      "text 103 \"Photo viewer\"\n"
      "click 2\n",
      {"/R2"});
  // The restart keeps /R2, as only a bare /R is dropped, and adds /E. With /E the next instance
  // registers instead of trying the same program again.
  ExpectChain(t, {{"window-hide", "winexec cmdline=\"D:\\\\MISSING.EXE\" show=1 result=2",
                   "messagebox caption=\"Tuvo\" flags=48 text=\"Unable to execute the command:\\r\\nD:\\\\MISSING.EXE\"",
                   "BIN\\\\TUVO /R2 /E\" show=1", "window-destroy", "exit code=0"},
                  {"args=\"/R2 /E\"", "window-create hwnd=256 template=100", "exit code=0"}});
}

TEST_F(TuvoChain, NoDiscRetryKeepsTheArgumentsButTheExactE) {
  Settings(kTwoPrograms);
  ::system(("rm -rf '" + disc + "'").c_str());
  // The folder behind D: was removed above, so both instances find no disc. The second message
  // needs its own answer, because Retry starts a new instance rather than probing again in the
  // same one.
  auto t = Run(
      "message \"No disc in CDROM drive D:\"\n"
      "answer Retry\n"
      "message \"No disc in CDROM drive D:\"\n"
      "answer Cancel\n",
      {"/E", "/R2"});
  // Dropping /E leaves its blank behind, hence the two blanks before /R2. The results show which
  // button was taken: 4 follows Retry and 2 follows Cancel.
  ExpectChain(t, {{"args=\"/E /R2\"", "messagebox caption=\"Tuvo\" flags=53 text=\"No disc in CDROM drive D:\"",
                   "messagebox-result value=4", "BIN\\\\TUVO  /R2\" show=1", "exit code=0"},
                  {"args=\"/R2\"", "flags=53", "messagebox-result value=2", "exit code=0"}});
  EXPECT_EQ(CountLines(t, "class=\"MainDialog\""), 0) << "no dialog in either instance";
}

TEST_F(TuvoChain, TheLaunchingDialogIgnoresEnterAndEscStartsNothing) {
  Settings("[General]\r\nCD Drive=D:\r\n[Discs]\r\nPHOTOS;1=D:\\VIEWER,Photo viewer\r\n");
  auto entered = Run("window 103\nkey Enter\n");
  // Enter neither closes the dialog nor stops the start: the hide and the program still follow the
  // key.
  ExpectInOrder(entered, {"script line=2 text=\"key Enter\"", "window-hide", "winexec cmdline=\"D:\\\\VIEWER\"",
                          "program-end name=VIEWER", "exit code=0"});

  ::unlink(trace.c_str());
  ::unlink((dir / "cursor").c_str());
  // Uses the same root again. The first trace had to go, since its winexec line would spoil the
  // count of zero below.
  auto escaped = Run("window 103\nkey Esc\n");
  ExpectInOrder(escaped, {"script line=2 text=\"key Esc\"", "window-destroy", "exit code=0"});
  EXPECT_EQ(CountLines(escaped, "winexec"), 0);
}

TEST_F(TuvoChain, RegisterRefusesAnEmptyCommand) {
  Settings("[General]\r\nCD Drive=D:\r\n");
  // After the message the same dialog must still be open with the typed title, so the user loses
  // nothing.
  auto t = Run(
      "window 100\n"
      "type 103 \"Title only\"\n"
      "click 1\n"
      "message \"No command specified - please type one in or press Cancel\"\n"
      "answer OK\n"
      "window 100\n"
      "text 103 \"Title only\"\n"
      "click 2\n");
  ExpectInOrder(t, {"messagebox caption=\"Tuvo\" flags=48 text=\"No command specified", "window-destroy", "exit code=0"});
  EXPECT_EQ(CountLines(t, "profile-write"), 0);
  // A single start line shows that the refusal did not lead to a restart.
  EXPECT_EQ(CountLines(t, "start program="), 1);
}

TEST_F(TuvoChain, TheAboutBoxFromTheSystemMenu) {
  Settings("[General]\r\nCD Drive=D:\r\n");
  auto t = Run("window 100\nsysmenu 100\nwindow 101\nwindow \"About\"\nclick 1\nwindow 100\nclick 2\n");
  ExpectInOrder(t, {"template=101 class=\"#32770\" caption=\"About\"", "script line=5", "window-destroy",
                    "script line=7", "exit code=0"});
}

TEST_F(TuvoChain, HelpOpensTheRegistrationTopic) {
  Settings("[General]\r\nCD Drive=D:\r\n");
  WriteFile(dir / "script.txt", "window 100\nclick 999\nwindow 1800\n");
  // Spawned without waiting, unlike in Run, which would sit out its timeout because the script
  // closes neither window.
  SpawnProgram("tuvo", {},
             {"W16_ROOT=" + dir.path(), "W16_UI=headless", "W16_SCRIPT=" + (dir / "script.txt"),
              "W16_TRACE=" + trace, "XDG_RUNTIME_DIR=" + dir.path()});
  // Neither window closes by itself: wait for the viewer, then end both.
  ASSERT_TRUE(WaitForTraceText(trace, "script line=3", kChainTimeoutMs));
  auto t = ReadTrace(trace);
  // The topic number handed to the help call, 2, must come back as the last argument of the
  // viewer's command line.
  ExpectInOrder(t, {"winhelp file=\"Tuvo.HLP\" command=1 data=2", "/Tuvo.HLP 2\"",
                    "window-create hwnd=256 template=1800"});
}

// Decisions where the launcher's rules leave room, one chain each.
TEST_F(TuvoChain, AnEntryWithoutACommandIsAFailedStart) {
  // The comma with a title behind it makes this an entry, so the disc counts as registered and
  // tuvo goes to the launching dialog instead of the register dialog.
  Settings("[General]\r\nCD Drive=D:\r\n[Discs]\r\nPHOTOS;1=,Title only\r\n");
  auto t = Run(
      "window 103\n"
      "text 103 \"Title only\"\n"
      "message \"Unable to execute the command:\\r\\n\"\n"
      "answer OK\n"
      "window 100\n"
      "text 103 \"Title only\"\n"
      "text 101 \"\"\n"
      "click 2\n");
  // tuvo was started without arguments, so /E is all that the second instance gets.
  ExpectChain(t, {{"window-hide", "flags=48", "exit code=0"}, {"args=\"/E\"", "window-create hwnd=256 template=100"}});
  EXPECT_EQ(CountLines(t, "winexec cmdline=\"\""), 0) << "nothing is started for an empty command";
}

TEST_F(TuvoChain, AnEntryNumberPastTheLastIsAFailedStart) {
  Settings(kTwoPrograms);
  // Only two entries exist. The number is not checked up front: the launching dialog opens as
  // usual and the start then fails with an empty command in the message.
  auto t = Run("window 103\ntext 103 \"x\"\nmessage \"Unable to execute the command:\\r\\n\"\nanswer OK\n"
               "window 100\nclick 2\n",
               {"/R5"});
  ExpectChain(t, {{"args=\"/R5\"", "flags=48"}, {"args=\"/R5 /E\"", "template=100"}});
}

TEST_F(TuvoChain, AnEntryWithoutATitleIsListedByItsCommand) {
  Settings("[General]\r\nCD Drive=D:\r\n[Discs]\r\nPHOTOS;1=D:\\VIEWER\r\nPHOTOS;2=D:\\SLIDES,Slide show\r\n");
  auto t = Run("window 104\nitems 1000 \"D:\\\\VIEWER\" \"Slide show\"\nclick 2\n");
  ExpectInOrder(t, {"script line=2", "script line=3", "exit code=0"});
}

TEST_F(TuvoChain, ADiscWithNeitherLabelNorEntriesCanBeRegistered) {
  MapDrive("");
  ::system(("rm -f '" + disc + "'/*").c_str());
  Settings("[General]\r\nCD Drive=D:\r\n");
  // The program lies on C: because the disc must stay empty: without a label, the first entry in
  // its root would become the disc's id.
  WriteFile(dir / "c/RUN.SH", DiscProgram("RUN", "0.1"));
  ::chmod((dir / "c/RUN.SH").c_str(), 0755);
  auto t = Run("window 100\ntype 101 \"C:\\\\RUN.SH\"\nclick 1\nwindow 103\n");
  // With an empty id the key is just ";1", and the next instance must find the entry under it
  // again.
  ExpectChain(t, {{"key=\";1\" value=\"C:\\\\RUN.SH,\""}, {"template=103", "winexec cmdline=\"C:\\\\RUN.SH\""}});
  ExpectInOrder(t, {"program-end name=RUN", "exit code=0"});
}

TEST_F(TuvoChain, ADiscWhoseLabelHoldsWhatAKeyCannotIsRegistered) {
  MapDrive("A=B[2]");
  Settings("[General]\r\nCD Drive=D:\r\n");
  auto t = Run("window 100\ntype 101 \"D:\\\\VIEWER\"\nclick 1\nwindow 103\n");
  // Each of "=", "[" and "]" becomes "_", which turns A=B[2] into A_B_2_. An "=" left in the key
  // would end it early when the file is read.
  ExpectChain(t, {{"key=\"A_B_2_;1\" value=\"D:\\\\VIEWER,\" ok=1"}, {"template=103", "winexec cmdline=\"D:\\\\VIEWER\""}});
}

TEST_F(TuvoChain, TheLauncherWaitsForEveryInstanceOfItsProgram) {
  // The program is already running when the launcher starts it again: the launcher ends
  // only after both have ended.
  Settings("[General]\r\nCD Drive=D:\r\n[Discs]\r\nPHOTOS;1=D:\\SLOW,Slow\r\n");
  // Two seconds outlast the launching dialog's half second, so the first copy is still running
  // when tuvo starts the second.
  AddProgram("SLOW", "2");
  WriteFile(dir / "script.txt", "");
  RunProgram("w16", {"exec", "D:\\SLOW"},
             {"W16_ROOT=" + dir.path(), "W16_TRACE=" + trace, "XDG_RUNTIME_DIR=" + dir.path()});
  // Without this wait tuvo could start its copy first and the two might not overlap as intended.
  ASSERT_TRUE(WaitForTraceText(trace, "program-start name=SLOW", 5000));
  auto t = Run("window 103\n");
  // Both starts before either end prove the overlap, and the dialog may go only after the second
  // end.
  ExpectInOrder(t, {"program-start name=SLOW", "program-start name=SLOW", "program-end name=SLOW",
                    "program-end name=SLOW", "window-destroy", "exit code=0"});
}

TEST_F(TuvoChain, SelectFillsTheCommandFromTheOpenFileDialog) {
  Settings("[General]\r\nCD Drive=D:\r\n");
  AddProgram("PLAYER.EXE", "0.1");
  // The first visit to the file dialog is cancelled and must leave the typed command alone; the
  // second must replace it.
  auto t = Run(
      "window 100\n"
      "type 101 \"kept\"\n"
      "click 102\n"
      "window 1536\n"
      "openfile cancel\n"
      "window 100\n"
      "text 101 \"kept\"\n"
      "click 102\n"
      "window 1536\n"
      "openfile \"D:\\\\PLAYER.EXE\"\n"
      "window 100\n"
      "text 101 \"D:\\\\PLAYER.EXE\"\n"
      "click 2\n");
  ExpectChain(t, {{"template=1536", "script line=5", "template=1536", "script line=10", "script line=12",
                   "exit code=0"}});
}

// An About box or the system menu opened during the launching dialog's half second is
// hidden with the dialog before the program starts, and the launcher ends after it.
TEST_F(TuvoChain, NoLauncherWindowShowsWhileTheProgramRuns) {
  struct Case {
    const char* name;
    const char* script;
    // Trace text that proves the extra window really opened before anything was hidden.
    const char* opened;
  };
  const Case cases[] = {{"About box", "window 103\nsysmenu 100\nwindow 101\n", "template=101"},
                        {"system menu", "window 103\nkey Alt+Space\n", "class=\"#32768\""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings("[General]\r\nCD Drive=D:\r\n[Discs]\r\nPHOTOS;1=D:\\VIEWER,Photo viewer\r\n");
    ::unlink(trace.c_str());
    auto t = Run(c.script);
    // Two hides, one for the dialog and one for the window opened over it, must both come before
    // the program starts.
    ExpectInOrder(t, {c.opened, "window-hide", "window-hide", "winexec cmdline=\"D:\\\\VIEWER\"",
                      "program-end name=VIEWER", "exit code=0"});
    EXPECT_EQ(CountLines(t, "window-show"), CountLines(t, "window-hide")) << "every shown window is hidden";
  }
}

// One script drives tuvo and its help viewer: the lines after "window 1800" go to the
// viewer's process, though tuvo's dialog is just as ready for a key.
TEST_F(TuvoChain, KeysGoToTheProcessWhoseWindowTheScriptMatched) {
  Settings("[General]\r\nCD Drive=D:\r\n");
  auto t = Run(
      "window 100\n"
      "click 999\n"
      "window 1800\n"
      "sleep 200\n"
      "key Esc\n"
      "window 100\n"
      "text 101 \"\"\n"
      "click 2\n");
  // Here the second process is the help viewer and not a restarted launcher.
  const auto processes = Instances(t);
  ASSERT_EQ(processes.size(), 2u) << "tuvo and the help viewer";
  ExpectInOrder(processes[1], {"template=1800", "script line=5 text=\"key Esc\"", "exit code=0"});
  ExpectInOrder(processes[0], {"script line=6", "script line=8", "exit code=0"});
  EXPECT_EQ(CountLines(t, "script-fail"), 0);
}

// A disc's program is a host program, without extension: Select... lists it among the
// executables and puts it into the command as it is, and it is registered and started.
TEST_F(TuvoChain, SelectTakesAHostProgramAsItIs) {
  Settings("[General]\r\nCD Drive=D:\r\n");
  auto t = Run(
      "window 100\n"
      "click 102\n"
      "window 1536\n"
      "settext 1152 \"D:\\\\\"\n"
      "click 1\n"
      "items 1120 \"slides\" \"viewer\"\n"
      "dblclick 1120 1\n"
      "window 100\n"
      "text 101 \"D:\\\\VIEWER\"\n"
      "type 103 \"Photo viewer\"\n"
      "click 1\n"
      "window 103\n");
  ExpectChain(t, {{"template=100", "template=1536",
                   "profile-write file=\"TUVO.INI\" section=\"Discs\" key=\"PHOTOS;1\" value=\"D:\\\\VIEWER,Photo viewer\"",
                   "exit code=0"},
                  {"template=103", "winexec cmdline=\"D:\\\\VIEWER\" show=1 result=", "exit code=0"}});
  EXPECT_EQ(CountLines(t, "messagebox "), 0);
}

// A settings file named by a path longer than an ordinary argument: every instance of the
// chain reads and writes that very file, none a file of a shorter name.
TEST_F(TuvoChain, ALongSettingsFileIsTakenWhole) {
  const std::string folder = dir / "c/SETTINGS/FOLDER01/FOLDER02/FOLDER03/FOLDER04/FOLDER05/FOLDER06";
  std::filesystem::create_directories(folder);
  // C:\SETTINGS\FOLDER01\...\FOLDER06\TUVO.INI: 74 characters.
  const std::string traced = "C:\\\\SETTINGS\\\\FOLDER01\\\\FOLDER02\\\\FOLDER03\\\\FOLDER04\\\\FOLDER05\\\\FOLDER06\\\\TUVO.INI";
  // With /I in front the argument has 76 characters, more than the 51 to which other arguments are
  // cut.
  auto t = Run("window 102\nclick 1\nwindow 100\nclick 2\n",
               {"/IC:\\SETTINGS\\FOLDER01\\FOLDER02\\FOLDER03\\FOLDER04\\FOLDER05\\FOLDER06\\TUVO.INI"});
  ExpectChain(t, {{"profile-write file=\"" + traced + "\" section=\"General\" key=\"CD Drive\" value=\"D:\"",
                   "/I" + traced + "\" show=1", "exit code=0"},
                  {"args=\"/I" + traced + "\"", "window-create hwnd=256 template=100", "exit code=0"}});
  // Read from the long path itself, so a write to any other file would show here.
  EXPECT_EQ(ReadFile(folder + "/TUVO.INI"), "[General]\r\nCD Drive=D:\r\n");
}

// A drive map like README's example, where no drive holds tuvo: the restart still names it.
TEST_F(TuvoChain, RestartsWhenNoMappedDriveHoldsTheLauncher) {
  // The map has no Z= line, yet the restart's command line must still begin with Z:.
  WriteFile(dir / "w16.ini", "[Drives]\nC=" + dir / "c" + "\nD=" + disc + "\n[Drive D]\nType=cdrom\nLabel=PHOTOS\n");
  auto t = Run("window 102\nitems 1000 \"D:\"\nclick 1\nwindow 100\nclick 2\n");
  ExpectChain(t, {{"profile-write file=\"TUVO.INI\" section=\"General\" key=\"CD Drive\" value=\"D:\"",
                   "winexec cmdline=\"Z:\\\\", "exit code=0"},
                  {"window-create hwnd=256 template=100", "exit code=0"}});
}

// No drive is a CD-ROM drive: OK says how to make one, stores nothing and stays, rather
// than storing an empty drive and restarting into the same dialog. Once the user has made
// one (here: mapped while the message is read), OK takes it.
TEST_F(TuvoChain, FirstUseWithoutACdromDriveSaysHowToAddOne) {
  WriteFile(dir / "w16.ini", "[Drives]\nC=" + dir / "c" + "\nZ=/\n");
  // Run blocks until the chain ends, so the drive has to be added from a second thread. It waits
  // for the message to be answered, and the script's sleep then gives it time to rewrite the map
  // before OK is clicked again.
  std::thread mapLater([&] {
    if (WaitForTraceText(trace, "messagebox-result", kChainTimeoutMs)) MapDrive("PHOTOS");
  });
  auto t = Run("window 102\n"
               "text 104 \"No CD-ROM drive yet: OK shows how to add one.\"\n"
               "items 1000\n"
               "click 1\n"
               "answer OK\n"
               "sleep 300\n"
               "window 102\n"
               "click 1\n"
               "window 100\n"
               "click 2\n");
  // Joined before the checks, since the thread uses the fixture by reference and a thread still
  // joinable when destroyed ends the whole test program.
  mapLater.join();
  // Exactly one message: the second click on OK found the new drive and went through.
  EXPECT_EQ(CountLines(t, "messagebox "), 1);
  EXPECT_NE(ReadFile(trace).find("w16 insert D: IMAGE.iso"), std::string::npos);
  ExpectChain(t, {{"messagebox caption=\"Tuvo\" flags=64 text=\"No drive is a CD-ROM drive yet.",
                   "profile-write file=\"TUVO.INI\" section=\"General\" key=\"CD Drive\" value=\"D:\"", "exit code=0"},
                  {"window-create hwnd=256 template=100", "exit code=0"}});
  // The finished script leaves no position file behind.
  for (const auto& entry : std::filesystem::directory_iterator(dir / "w16"))
    EXPECT_EQ(entry.path().extension(), "") << entry.path();
}
