// The launcher's command line and the mode it leads to.

#include "launcher/command_line.h"

#include <gtest/gtest.h>

#include "launcher/start_mode.h"

TEST(SplitArguments, RunsAboveBlank) {
  EXPECT_EQ(SplitArguments("  /R2\t-e  /Iset.ini\x01x "),
            (std::vector<std::string>{"/R2", "-e", "/Iset.ini", "x"}));
  EXPECT_TRUE(SplitArguments("").empty());
  EXPECT_EQ(SplitArguments("caf\xe9"), (std::vector<std::string>{"caf\xe9"}));  // bytes above 127 count
}

TEST(ParseCommandLine, Options) {
  struct Case {
    std::string line;
    std::string cdDrive;
    std::string settingsFile;
    bool edit;
    bool launch;
    std::int16_t entry;
  } cases[] = {
      {"", "", "", false, false, 1},
      {"/dE:", "E:", "", false, false, 1},
      {"-De:\\", "E:\\", "", false, false, 1},
      {"/DTOOLONGDRIVE", "TOOLO", "", false, false, 1},  // at most 5 characters
      {"/iset.ini", "", "SET.INI", false, false, 1},     // values reach the program in upper case
      {"/E", "", "", true, false, 1},
      {"/Exyz", "", "", true, false, 1},                 // anything after the letter ignored
      {"/R2", "", "", false, true, 2},
      {"-r3", "", "", false, true, 3},
      {"/R", "", "", false, true, 0},                    // no number
      {"/Rabc", "", "", false, true, 0},
      {"/R-1", "", "", false, true, -1},
      {"/R65537", "", "", false, true, 1},               // the low 16 bits
      {"/R2 /R5", "", "", false, true, 5},               // the last occurrence wins
      {"/Ia.ini /Ib.ini", "", "B.INI", false, false, 1},
      {"/X /E2 plain", "", "", true, false, 1},          // other letters and plain words ignored
      {"E /", "", "", false, false, 1},
  };
  for (const Case& c : cases) {
    LauncherState state;
    CommandLineOptions o = ParseCommandLine(SplitArguments(c.line), state);
    EXPECT_EQ(o.cdDrive, c.cdDrive) << c.line;
    EXPECT_EQ(state.settingsFile, c.settingsFile) << c.line;
    EXPECT_EQ(state.editRequested, c.edit) << c.line;
    EXPECT_EQ(o.launchRequested, c.launch) << c.line;
    EXPECT_EQ(state.selectedEntry, c.entry) << c.line;
  }
}

// Arguments are cut to 51 characters, but a settings file keeps its whole DOS path: cut,
// it would name another file.
TEST(ParseCommandLine, LongArguments) {
  struct Case {
    std::string arg;
    std::string settingsFile;
    std::int16_t entry;
  } cases[] = {
      {"/I" + std::string(60, 'a'), std::string(60, 'A'), 1},
      {"-i" + std::string(259, 'b'), std::string(259, 'B'), 1},
      {"/I" + std::string(300, 'c'), std::string(259, 'C'), 1},  // the longest DOS path
      {"/R" + std::string(49, '0') + "7", "", 0},                // the 7 is the 52nd character
  };
  for (const Case& c : cases) {
    LauncherState state;
    ParseCommandLine({c.arg}, state);
    EXPECT_EQ(state.settingsFile, c.settingsFile) << c.arg;
    EXPECT_EQ(state.selectedEntry, c.entry) << c.arg;
  }
}

TEST(DecideStartMode, Table) {
  struct Case {
    std::int16_t count;
    bool edit, launch;
    StartMode mode;
  } cases[] = {
      {0, false, false, StartMode::RegisterDisc}, {0, true, true, StartMode::RegisterDisc},
      {1, true, false, StartMode::RegisterDisc},  {3, true, true, StartMode::RegisterDisc},
      {1, false, false, StartMode::LaunchProgram}, {1, false, true, StartMode::LaunchProgram},
      {2, false, true, StartMode::LaunchProgram}, {9, false, true, StartMode::LaunchProgram},
      {2, false, false, StartMode::ChooseProgram}, {9, false, false, StartMode::ChooseProgram},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecideStartMode(c.count, c.edit, c.launch), c.mode) << c.count << c.edit << c.launch;
}
