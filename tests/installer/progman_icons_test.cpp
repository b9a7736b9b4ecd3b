// The installer's Program Manager commands as a recording DDE server receives them: the
// texts, their order and the NUL that ends each; and how long the commands take when no
// server is there or the server hangs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dde/dde_helpers.h"
#include "installer/progman_icons.h"
#include "support/temp_dir.h"
#include "support/trace_log.h"

namespace {

using dde_testing::DdeEnvironment;
using dde_testing::DosName;
using testing_support::ReadFile;
using testing_support::WriteFile;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

struct Case {
  const char* name;
  const char* script;
  const char* destDir;
  std::vector<std::string> sent;  // as recorded: C escapes, NUL as \x00
};

const Case kCases[] = {
    {"NeitherSection", "[Setup]\r\nDefDir=C:\\APP\r\n", "C:\\APP", {}},
    {"GroupsOnlySendNoExit", "[ProgManGroups]\r\nAPP.GRP=My Apps\r\nEMPTY.GRP=\r\nB.GRP=Games\r\n", "C:\\APP",
     {"[CreateGroup(My Apps,APP.GRP)]\\x00", "[CreateGroup(Games,B.GRP)]\\x00"}},
    {"EmptyItemsSendOnlyExit", "[ProgManItems]\r\nA=\r\nB=\r\n", "C:\\APP", {"[ExitProgman(1)]\\x00"}},
    {"GroupAndTwoItems",
     "[ProgManGroups]\r\nTOOLS.GRP=Tools\r\n[ProgManItems]\r\n1=Tools,Viewer,VIEW.EXE,VIEW.ICO\r\n"
     "2=Tools,Viewer,VIEW.EXE\r\n",
     "C:\\APP",
     {"[CreateGroup(Tools,TOOLS.GRP)]\\x00", "[ShowGroup(Tools,1)]\\x00",
      "[AddItem(C:\\\\APP\\\\VIEW.EXE,Viewer,VIEW.ICO,0)]\\x00", "[ShowGroup(Tools,1)]\\x00",
      "[AddItem(C:\\\\APP\\\\VIEW.EXE,Viewer)]\\x00", "[ExitProgman(1)]\\x00"}},
    {"FifthFieldChangesNothing", "[ProgManItems]\r\n1=Tools,Viewer,VIEW.EXE,VIEW.ICO,extra,more\r\n", "C:\\APP",
     {"[ShowGroup(Tools,1)]\\x00", "[AddItem(C:\\\\APP\\\\VIEW.EXE,Viewer,VIEW.ICO,0)]\\x00",
      "[ExitProgman(1)]\\x00"}},
    {"TwoFieldsGiveTrailingBackslash", "[ProgManItems]\r\n1=Tools,Viewer\r\n", "C:\\APP",
     {"[ShowGroup(Tools,1)]\\x00", "[AddItem(C:\\\\APP\\\\,Viewer)]\\x00", "[ExitProgman(1)]\\x00"}},
    {"SpacesBelongToFields", "[ProgManItems]\r\n1=Tools, Viewer,VIEW.EXE\r\n", "C:\\APP",
     {"[ShowGroup(Tools,1)]\\x00", "[AddItem(C:\\\\APP\\\\VIEW.EXE, Viewer)]\\x00", "[ExitProgman(1)]\\x00"}},
    {"EmptyGroupFieldSendsNoShowGroup", "[ProgManItems]\r\n1=,Viewer,VIEW.EXE\r\n", "C:\\APP",
     {"[AddItem(C:\\\\APP\\\\VIEW.EXE,Viewer)]\\x00", "[ExitProgman(1)]\\x00"}},
    // 79 characters fit the command-line buffer; 80 would be cut, so that item is left out.
    {"CommandLineOfExactlyTheBufferFits",
     "[ProgManItems]\r\n1=T,A,123456789012345678901234567890123456789012345678901234567890123456789012\r\n",
     "C:\\APP",
     {"[ShowGroup(T,1)]\\x00",
      "[AddItem(C:\\\\APP\\\\123456789012345678901234567890123456789012345678901234567890123456789012,A)]\\x00",
      "[ExitProgman(1)]\\x00"}},
    {"CommandLineTooLongIsNotSent",
     "[ProgManItems]\r\n1=T,A,1234567890123456789012345678901234567890123456789012345678901234567890123\r\n"
     "2=T,B,B.EXE\r\n",
     "C:\\APP",
     {"[ShowGroup(T,1)]\\x00", "[ShowGroup(T,1)]\\x00", "[AddItem(C:\\\\APP\\\\B.EXE,B)]\\x00",
      "[ExitProgman(1)]\\x00"}},
};

class ProgmanIconsTest : public ::testing::TestWithParam<Case> {};

TEST_P(ProgmanIconsTest, SendsTheScriptsCommandsInOrder) {
  DdeEnvironment env;
  const std::string record = env.dir() / "received.txt";
  // The record starts out empty so that a case sending nothing, such as NeitherSection, still has
  // a file to compare with its empty list.
  WriteFile(record, "");
  const int server = dde_testing::StartServer("dde_recording_server", {"PROGMAN", record}, "PROGMAN", env.Env());
  // Without a server the commands would be dropped, and a mismatch in the record would hide the
  // real cause.
  ASSERT_GT(server, 0);
  WriteFile(env.dir() / "Setup.inf", GetParam().script);
  InstallState state;
  // The file is written by its host path and handed over by its DOS path; both must name the same
  // Setup.inf.
  state.scriptPath = DosName(env.dir().path()) + "\\Setup.inf";
  state.destDir = GetParam().destDir;
  CreateProgmanIcons(state);
  dde_testing::StopServer(server);
  EXPECT_EQ(Lines(ReadFile(record)), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ProgmanIconsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgmanCommandsTest, AbsentTextsAreWrittenEmptyAndShowGroupNeedsATitle) {
  DdeEnvironment env;
  const std::string record = env.dir() / "received.txt";
  WriteFile(record, "");
  const int server = dde_testing::StartServer("dde_recording_server", {"PROGMAN", record}, "PROGMAN", env.Env());
  ASSERT_GT(server, 0);
  EXPECT_TRUE(ProgmanCreateGroup(nullptr, nullptr));
  // ShowGroup refuses a null or empty title and sends nothing, so five calls leave three lines in
  // the record.
  EXPECT_FALSE(ProgmanShowGroup(nullptr, 1));
  EXPECT_FALSE(ProgmanShowGroup("", 1));
  EXPECT_TRUE(ProgmanAddItem(nullptr, nullptr, nullptr, 0));
  // The negative index goes out unchanged, while the call above, having no icon, sends neither
  // icon nor index.
  EXPECT_TRUE(ProgmanAddItem("C:\\A.EXE", "A", "A.ICO", -3));
  dde_testing::StopServer(server);
  EXPECT_EQ(Lines(ReadFile(record)),
            (std::vector<std::string>{"[CreateGroup()]\\x00", "[AddItem(,)]\\x00",
                                      "[AddItem(C:\\\\A.EXE,A,A.ICO,-3)]\\x00"}));
}

constexpr char kTwoItems[] =
    "[ProgManGroups]\r\nTOOLS.GRP=Tools\r\n[ProgManItems]\r\n1=Tools,Viewer,VIEW.EXE\r\n2=Tools,Editor,EDIT.EXE\r\n";

TEST(ProgmanCommandsTest, WithoutAServerEveryCommandIsDroppedAtOnce) {
  DdeEnvironment env;
  EXPECT_FALSE(ProgmanCreateGroup("Tools", "TOOLS.GRP"));
  EXPECT_FALSE(ProgmanShowGroup("Tools", 1));
  EXPECT_FALSE(ProgmanAddItem("C:\\APP\\VIEW.EXE", "Viewer", nullptr, 0));
  EXPECT_FALSE(ProgmanExit(1));
  WriteFile(env.dir() / "Setup.inf", kTwoItems);
  InstallState state;
  state.scriptPath = DosName(env.dir().path()) + "\\Setup.inf";
  state.destDir = "C:\\APP";
  // The script asks for six commands: one group, two for each of two items, and the exit. Together
  // they must stay under half a second, so not even one may wait out the second that a hung server
  // costs.
  EXPECT_LT(dde_testing::TimeMs([&] { CreateProgmanIcons(state); }), 500);
}

TEST(ProgmanCommandsTest, AServerThatNeverAnswersHoldsEachCommandAboutOneSecond) {
  DdeEnvironment env;
  const std::string record = env.dir() / "received.txt";
  const int server =
      dde_testing::StartServer("dde_recording_server", {"PROGMAN", record, "--stuck"}, "PROGMAN", env.Env());
  ASSERT_GT(server, 0);
  for (int i = 0; i < 3; ++i) {
    // At least 900 ms shows that the call waited for an answer, at most 1600 that it gave up after
    // about one second and did not wait a second time.
    const long long ms = dde_testing::TimeMs([] { ProgmanExit(1); });
    EXPECT_GE(ms, 900) << "command " << i;
    EXPECT_LE(ms, 1600) << "command " << i;
  }
  dde_testing::StopServer(server);
  // The first reached the server, which then hung; the others could not even connect.
  EXPECT_EQ(Lines(ReadFile(record)), std::vector<std::string>{"[ExitProgman(1)]\\x00"});
}

}  // namespace
