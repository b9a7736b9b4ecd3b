// [Autoplay] of w16.ini and the command line made from it for one drive.

#include "platform/cli/autoplay_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kernel/dos_fixture.h"
#include "platform/kernel/host_search.h"

using w16::cli::AutoplayArgv;
using w16::cli::ReadAutoplaySettings;

using AutoplaySettingsFile = DosFixture;

// Each row rewrites the ini and reads it afresh. A value that is missing, empty or neither a yes
// nor a no falls back to its default, which is true for both switches and tuvo /D%1 for the
// command; spaces around a command are dropped.
TEST_F(AutoplaySettingsFile, YesNoValuesAndTheCommand) {
  struct Case {
    const char* lines;
    bool enabled, ask;
    const char* command;
  } cases[] = {
      {"", true, true, "tuvo /D%1"},
      {"Enabled=no\nAsk=No\n", false, false, "tuvo /D%1"},
      {"Enabled=0\nAsk=off\nCommand=  viewer %1  \n", false, false, "viewer %1"},
      {"Enabled=TRUE\nAsk=1\n", true, true, "tuvo /D%1"},
      {"Enabled=maybe\nAsk=\nCommand=\n", true, true, "tuvo /D%1"},
  };
  for (const Case& c : cases) {
    WriteIni("[Autoplay]\n" + std::string(c.lines));
    const auto s = ReadAutoplaySettings();
    EXPECT_EQ(s.enabled, c.enabled) << c.lines;
    EXPECT_EQ(s.ask, c.ask) << c.lines;
    EXPECT_EQ(s.command, c.command) << c.lines;
  }
}

TEST_F(AutoplaySettingsFile, ProgramBesideW16FirstThenOnPath) {
  const std::string beside = root / "bin";
  std::filesystem::create_directories(beside);
  testing_support::WriteFile(beside + "/tuvo", "#!/bin/sh\n");
  std::filesystem::permissions(beside + "/tuvo", std::filesystem::perms::owner_all);
  // The search must pass over this sh, as it cannot be executed, and go on to the one on PATH.
  testing_support::WriteFile(beside + "/sh", "not a program: no execute permission\n");
  struct Case {
    std::string command;
    std::vector<std::string> argv;
  } cases[] = {
      {"tuvo /D%1", {beside + "/tuvo", "/DE:"}},
      {"  sh  -c  x%1y%1  ", {w16::SearchHostPath("sh"), "-c", "xE:yE:"}},
      {"/opt/viewer/run %1", {"/opt/viewer/run", "E:"}},
      {"no-such-program /D%1", {"", "/DE:"}},
      {"\"" + beside + "/tuvo\" \"/D%1\" \"a b\"", {beside + "/tuvo", "/DE:", "a b"}},
      {"\"/opt/my viewer/run\" 100%% %%1 %2", {"/opt/my viewer/run", "100%", "%1", "%2"}},
      {"/opt/run \"\" x", {"/opt/run", "", "x"}},
      {"", {}},
  };
  // %1 becomes E: wherever it stands, so x%1y%1 gives xE:yE:, while %% gives one percent sign,
  // which keeps %%1 as a literal %1. A bare name found nowhere leaves an empty first element with
  // its arguments kept, but an empty command gives an empty list.
  for (const Case& c : cases) EXPECT_EQ(AutoplayArgv(c.command, 'E', beside), c.argv) << c.command;
}
