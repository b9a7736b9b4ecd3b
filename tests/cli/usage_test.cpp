// Asking a program for its usage: answered on standard output before anything else happens
// (no window, no watcher, no settings read); an option a command does not know is refused
// by name.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run.h"
#include "support/temp_dir.h"

using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempDir;

namespace {

struct UsageCase {
  std::string program;
  std::vector<std::string> args;
  int exitCode;
  std::string out;  // expected within standard output
  std::string err;  // expected within standard error
};

class Usage : public testing::TestWithParam<UsageCase> {};

TEST_P(Usage, AnswersWithoutStartingAnything) {
  const UsageCase& c = GetParam();
  TempDir dir;
  const std::string trace = dir / "trace.txt";
  // No display: a program that went on to open a window would fail instead of answering.
  const auto r = RunProgram(c.program, c.args,
                            {"DISPLAY=", "WAYLAND_DISPLAY=", "W16_UI=", "W16_ROOT=" + (dir / "root"),
                             "W16_TRACE=" + trace, "XDG_RUNTIME_DIR=" + dir.path()});
  EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
  EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
  EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(trace).find("window-create"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, Usage,
    testing::Values(
        UsageCase{"w16", {"--help"}, 0, "usage: w16 COMMAND", ""},
        UsageCase{"w16", {"-h"}, 0, "  eject D:", ""},
        UsageCase{"w16", {"path", "--help"}, 0, "usage: w16 path DOSPATH", ""},
        UsageCase{"w16", {"exec", "-h"}, 0, "usage: w16 exec [--wait]", ""},
        UsageCase{"w16", {"ini", "--help"}, 0, "\n       w16 ini set FILE SECTION KEY VALUE\n", ""},
        UsageCase{"w16", {"autoplay", "--foreground", "--help"}, 0, "usage: w16 autoplay", ""},
        UsageCase{"w16", {"ini", "get", "F", "S", "K", "--sise", "9"}, 2, "", "w16 ini: unknown option '--sise'"},
        UsageCase{"w16", {"exec", "--wiat", "X"}, 2, "", "w16 exec: unknown option '--wiat'\nusage: w16 exec"},
        UsageCase{"w16", {"drives", "-l"}, 2, "", "w16 drives: unknown option '-l'"},
        UsageCase{"w16", {"progman", "--lsit", "--help"}, 2, "", "w16 progman: unknown option '--lsit'"},
        UsageCase{"w16", {"frob"}, 2, "", "w16: unknown command 'frob'"},
        UsageCase{"tuvo", {"--help"}, 0, "usage: tuvo [/D<drive>]", ""},
        UsageCase{"tuvo", {"/DD:", "/?"}, 0, "/R<n>", ""},
        UsageCase{"tuvo", {"-H"}, 0, "usage: tuvo", ""},
        UsageCase{"tuvo", {"--verbose"}, 2, "", "tuvo: unknown option '--verbose'"},
        UsageCase{"setup", {"-h"}, 0, "usage: setup", ""},
        UsageCase{"setup", {"--quiet"}, 2, "", "setup: unknown option '--quiet'"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.program + std::to_string(info.index); });

// What looks like an option but is a value stays a value.
TEST(UsageOperands, ValuesThatStartWithADashAreNotOptions) {
  TempDir dir;
  const std::string ini = dir / "T.INI";
  EXPECT_EQ(RunProgram("w16", {"ini", "set", ini, "S", "K", "--", "--help"}).exitCode, 0);
  EXPECT_EQ(RunProgram("w16", {"ini", "get", ini, "S", "K"}).out, "--help\n");
  // The platform's number is an unsigned 16-bit one, so -5 comes back as 65531.
  EXPECT_EQ(RunProgram("w16", {"ini", "int", ini, "S", "Missing", "--default", "-5"}).out, "65531\n");
  EXPECT_EQ(RunProgram("w16", {"ini", "set", ini, "S", "N", "-7"}).exitCode, 0);
  EXPECT_EQ(RunProgram("w16", {"ini", "get", ini, "S", "N"}).out, "-7\n");
}

// Tab in bash: w16's commands, their options, and the cdrom drives of the map after insert
// and eject, as the completion script installed with w16 offers them.
TEST(Completion, OffersCommandsOptionsAndDriveLetters) {
  TempDir dir;
  testing_support::WriteFile(dir / "w16.ini", "[Drives]\nC=" + dir.path() + "\nD=" + dir.path() + "\nE=" +
                                                  dir.path() + "\nZ=/\n[Drive E]\nType=cdrom\n");
  const struct {
    std::string words;
    int current;
    std::string offered;
  } cases[] = {
      {"w16 in", 1, "ini insert"},
      {"w16 eject ''", 2, "E:"},
      {"w16 insert E", 2, "E:"},
      {"w16 progman --", 2, "--foreground --list --help"},
      {"w16 ini g", 2, "get"},
  };
  for (const auto& c : cases) {
    const std::string script = "source '" + testing_support::SourceDir() + "/desktop/bash-completion/w16'\n"
                               "COMP_WORDS=(" + c.words + "); COMP_CWORD=" + std::to_string(c.current) +
                               "\n_w16\necho \"${COMPREPLY[*]}\"\n";
    const auto r = RunProgram(std::filesystem::relative("/bin/bash", testing_support::BinDir()).string(), {"-c", script},
                              {"W16_ROOT=" + dir.path(), "PATH=" + testing_support::BinDir() + ":/usr/bin:/bin"});
    EXPECT_EQ(r.out, c.offered + "\n") << c.words << "\n" << r.err;
  }
}

}  // namespace
