// w16 progman as a running service: the installer's commands reach it and come out as menu
// entries the desktop accepts and that start their programs; bad clients are turned away
// without stopping it; the service manager's socket is taken over.

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "dde/dde_helpers.h"
#include "progman/service_client.h"
#include "installer/progman_icons.h"
#include "platform/dde/dde_wire.h"
#include "platform/dde/ddeml.h"
#include "platform/progman/desktop_entry.h"
#include "platform/progman/menu_entries.h"
#include "support/run.h"
#include "support/temp_dir.h"
#include "support/trace_log.h"

namespace {

namespace fs = std::filesystem;
using dde_testing::DdeEnvironment;
using dde_testing::DosName;
using testing_support::ReadFile;
using testing_support::WriteFile;
using namespace progman_testing;

// Every command line comes back from its Exec value word for word, whatever it holds.
TEST(ExecValueTest, WordsSurviveQuotingAndEscaping) {
  // The words hold characters with a meaning of their own in an Exec value: spaces, quotes, '$',
  // backticks, backslashes and '%'. "%f" has to come back as text, not as a field code, and the
  // empty word must not vanish.
  const std::vector<std::vector<std::string>> kCommands = {
      {"env", "W16_ROOT=/home/me/w16", "/usr/bin/w16", "exec", "C:\\APP\\VIEW.EXE"},
      {"w16", "exec", "C:\\MY APPS\\$X.EXE /p 50% \"quoted\" `tick`"},
      {"xdg-open", "/home/me/it's (a) file;|&<>~*?#.txt"},
      {"w16", "exec", ""},
      {"w16", "%f", "%%", "back\\slash\\"},
  };
  for (const auto& words : kCommands) {
    const std::string value = w16::progman::ExecValue(words);
    EXPECT_EQ(ExecWords(value), words) << value;
    // A desktop entry holds one key a line, so a raw newline would cut the value short.
    EXPECT_EQ(value.find('\n'), std::string::npos);
  }
}

// Follows one script all the way: CreateProgmanIcons reads Setup.inf and sends its groups and
// items to the running service, the service writes the menu files, and the Exec line found there
// is run to see the program start.
TEST(ProgmanServiceTest, AScriptsGroupsBecomeValidMenuEntriesThatStartTheirPrograms) {
  DdeEnvironment env;
  const std::string app = env.dir() / "app";
  fs::create_directories(app);
  const std::string marker = env.dir() / "started.txt";
  // The script leaves its arguments in the marker file, which is how the test later knows that the
  // menu entry really started it.
  WriteFile(app + "/view.sh", "#!/bin/sh\necho \"started $*\" > '" + marker + "'\n");
  fs::permissions(app + "/view.sh", fs::perms::owner_all);
  fs::copy_file(testing_support::SourceDir() + "/tests/gallery/gallery.ico", app + "/VIEW.ICO");
  WriteFile(app + "/README.TXT", "read me\n");
  WriteFile(env.dir() / "Setup.inf",
            "[ProgManGroups]\r\nTOOLS.GRP=My Tools\r\n[ProgManItems]\r\n1=My Tools,Viewer,view.sh,VIEW.ICO\r\n"
            "2=My Tools,Read me,README.TXT\r\n");
  const int service = dde_testing::StartServer("w16", {"progman", "--foreground"}, "PROGMAN", env.Env());
  ASSERT_GT(service, 0);
  InstallState state;
  state.scriptPath = DosName(env.dir().path()) + "\\Setup.inf";
  state.destDir = DosName(app);
  CreateProgmanIcons(state);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // With WNOHANG, waitpid gives 0 while the child still runs and its pid once it has ended. The
  // pause before it gives a service that wrongly obeyed ExitProgman time to go.
  EXPECT_EQ(::waitpid(service, nullptr, WNOHANG), 0) << "ExitProgman ends the installer's session, not the service";

  const std::string viewer = w16::progman::EntryFilePath("My Tools", "Viewer");
  const std::string readme = w16::progman::EntryFilePath("My Tools", "Read me");
  for (const std::string& file : {viewer, readme, w16::progman::DirectoryFilePath("My Tools")}) {
    // The validator's complaints go to stdout with the rest of the output. A missing
    // desktop-file-validate fails the test as well, since the shell then returns a nonzero status.
    const std::string command = "desktop-file-validate '" + file + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << file << "\n" << ReadFile(file);
  }
  const std::string entry = ReadFile(viewer);
  EXPECT_TRUE(Key(entry, "Icon").ends_with(".png")) << entry;
  EXPECT_TRUE(fs::exists(Key(entry, "Icon")));
  // The program runs from its own folder, by the name it had there when it was added.
  const auto words = ExecWords(Key(entry, "Exec"));
  // Asserted first because the checks below index into words: 2 is the folder to run in, 3 the
  // root setting, 4 the w16 binary and 6 the program's name.
  ASSERT_EQ(words.size(), 7u) << Key(entry, "Exec");
  EXPECT_EQ(words[2], fs::canonical(app).string());
  EXPECT_EQ(words[3], "W16_ROOT=" + fs::canonical(env.dir() / "root").string());
  EXPECT_EQ(words[4], testing_support::BinDir() + "/w16");
  EXPECT_EQ(Key(entry, "TryExec"), words[4]);
  EXPECT_EQ(words[6], "VIEW.SH");
  // Run from the menu with nothing of the test's environment but the root it names.
  EXPECT_EQ(RunWords(words), 0);
  // An exit status of 0 does not show that the script ran, so the marker is waited for, up to 5000
  // ms.
  EXPECT_TRUE(WaitForFile(marker, 5000));
  const auto document = ExecWords(Key(ReadFile(readme), "Exec"));
  // A document has no program of its own to run: it goes to xdg-open under its host path, without
  // w16.
  EXPECT_EQ(document, (std::vector<std::string>{"xdg-open", fs::canonical(app + "/README.TXT").string()}));

  // The listing shows the items as the installer gave them, with DOS paths and "view.sh" in its
  // own case, though the Exec line says VIEW.SH. An item without an icon, like Read me, has no
  // third column.
  const auto list = testing_support::RunProgram("w16", {"progman", "--list"}, env.Env());
  EXPECT_EQ(list.out, "My Tools (TOOLS.GRP)\n  Viewer\t" + DosName(app) + "\\view.sh\tVIEW.ICO,0\n  Read me\t" +
                          DosName(app) + "\\README.TXT\n");  EXPECT_TRUE(Stops(service));
}


// One client's whole conversation: the bytes it sends in one go, whether it then closes its
// sending side, and what it must get back. An empty reason means that the trace is not checked for
// a refusal.
struct BadClient {
  const char* name;
  std::string bytes;
  bool halfClose;
  const char* reason;  // in the trace's dde-refused line
  int acks;            // acknowledgements it gets: its connect's, never an execute's
};

class BadClientTest : public ::testing::TestWithParam<BadClient> {};

// Plays the bad client to its end, then has a well-behaved one create a group on the same service,
// which shows that the service neither died nor stayed stuck on the first.
TEST_P(BadClientTest, IsRefusedAndTheNextClientIsServed) {
  DdeEnvironment env;
  const int service = dde_testing::StartServer("w16", {"progman", "--foreground"}, "PROGMAN", env.Env());
  ASSERT_GT(service, 0);
  const int fd = Dial();
  ASSERT_GE(fd, 0);
  Send(fd, GetParam().bytes);
  if (GetParam().halfClose) ::shutdown(fd, SHUT_WR);
  const std::string answer = Drain(fd);
  ::close(fd);
  const std::string ack = w16::dde_wire::EncodeAnswer(w16::DDE_FACK);
  int acks = 0;
  // Counts the encoded positive answer in the raw reply, so a negative answer to an execute does
  // not add to the number.
  for (std::size_t at = answer.find(ack); at != std::string::npos; at = answer.find(ack, at + 1)) ++acks;
  EXPECT_EQ(acks, GetParam().acks);
  EXPECT_TRUE(ProgmanCreateGroup("Next", nullptr));
  EXPECT_TRUE(ProgmanExit(1));
  EXPECT_TRUE(Stops(service));
  // Read after the service has stopped, when it can add no more lines.
  const auto trace = testing_support::ReadTrace(env.trace());
  if (*GetParam().reason) {
    EXPECT_EQ(testing_support::CountLines(trace, std::string("reason=\"") + GetParam().reason), 1);
  }
  EXPECT_EQ(testing_support::CountLines(trace, "progman-execute data=\"[CreateGroup(Next)]\\x00\" ok=1"), 1);
}

using w16::dde_wire::Encode;
using w16::dde_wire::Kind;

// The explicit lengths keep or leave out the ending NUL: "[ExitProgman(1)]" is 16 characters, so
// 17 takes the NUL along, while 15 for "[ExitProgman(1)" sends neither ']' nor NUL. The silent
// clients keep their side open, so the service itself has to give up on them.
const BadClient kBadClients[] = {
    {"Garbage", "GET / HTTP/1.0\r\n\r\n", false, "malformed or oversized frame", 0},
    {"HalfClosedInAHeader", "C\x07", true, "", 0},
    {"HalfClosedAfterConnect", Encode(Kind::Connect, "PROGMAN"), true, "", 1},
    {"ExecuteBeforeConnect", Encode(Kind::Execute, std::string("[ExitProgman(1)]\0", 17)), false,
     "frame out of order", 0},
    {"OtherTopic", Encode(Kind::Connect, "SYSTEM"), false, "topic refused", 0},
    {"MegabyteExecute", Encode(Kind::Connect, "PROGMAN") + Encode(Kind::Execute, std::string(1 << 20, '[')), false,
     "malformed or oversized frame", 1},
    {"MalformedCommand", Encode(Kind::Connect, "PROGMAN") + Encode(Kind::Execute, std::string("[ExitProgman(1)", 15)),
     true, "", 1},
    {"SilentClient", "", false, "silent too long", 0},
    {"SilentAfterConnect", Encode(Kind::Connect, "PROGMAN"), false, "silent too long", 1},
};

// Names the cases after their rows, so a row's name must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Clients, BadClientTest, ::testing::ValuesIn(kBadClients),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgmanServiceTest, APeerOfAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
  DdeEnvironment env;
  const int service = dde_testing::StartServer("w16", {"progman", "--foreground"}, "PROGMAN", env.Env());
  ASSERT_GT(service, 0);
  // Let the other user reach the socket, so that only the server's own check stops them.
  const std::string path = w16::DdeServiceSocketPath("PROGMAN");
  // Climbs from the socket up to the folder just below the test's own, which the line after the
  // loop opens. Folders need 0711 to be passed through, and the socket needs write permission
  // before another user can connect.
  for (std::string p = path; p.size() > env.dir().path().size(); p = fs::path(p).parent_path().string())
    ::chmod(p.c_str(), fs::is_directory(p) ? 0711 : 0666);
  ::chmod(env.dir().path().c_str(), 0711);
  const pid_t child = ::fork();
  if (child == 0) {
    // The group goes first: once the user is changed, the process may no longer change its group.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    const int fd = Dial(path);
    if (fd < 0) ::_exit(3);
    // 24 is the 23 characters of the command and its NUL. The child leaves through _exit so that
    // it never runs the rest of the tests; its status is 0 for no answer, 1 for an answer, 2 for a
    // failed change of user and 3 for a failed connect.
    Send(fd, Encode(Kind::Connect, "PROGMAN") + Encode(Kind::Execute, std::string("[CreateGroup(Intruder)]\0", 24)));
    ::_exit(Drain(fd).empty() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Private again, or this user's own client would rightly distrust the folder.
  for (std::string p = path; p.size() > env.dir().path().size(); p = fs::path(p).parent_path().string())
    ::chmod(p.c_str(), fs::is_directory(p) ? 0700 : 0600);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user could not connect, or the server answered them";
  EXPECT_TRUE(ProgmanExit(1));
  EXPECT_TRUE(Stops(service));
  const auto trace = testing_support::ReadTrace(env.trace());
  EXPECT_EQ(testing_support::CountLines(trace, "reason=\"peer of another user\""), 1);
  // The command's text may not appear in the trace at all, not even as an execute that failed.
  EXPECT_EQ(testing_support::CountLines(trace, "Intruder"), 0);
}

TEST(ProgmanServiceTest, TakesOverTheSocketTheServiceManagerHandsIt) {
  DdeEnvironment env;
  const std::string path = w16::DdeServiceSocketPath("PROGMAN");
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The terminating NUL comes from address{}, which zeroes the whole structure.
  std::memcpy(address.sun_path, path.c_str(), path.size());
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 8), 0);
  // A client may come before the service runs: the socket holds it, as the manager's does.
  const std::string w16 = testing_support::BinDir() + "/w16";
  // The child acts as the service manager would: the listening socket becomes descriptor 3, the
  // first one passed on, LISTEN_FDS gives their number, and LISTEN_PID names the process they are
  // meant for. It is set after the fork, and execl keeps the pid, so it still matches in w16.
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(listener, 3);
    ::setenv("LISTEN_FDS", "1", 1);
    ::setenv("LISTEN_PID", std::to_string(::getpid()).c_str(), 1);
    ::execl(w16.c_str(), w16.c_str(), "progman", "--foreground", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(listener);
  // No wait for the service is needed: the socket already listens, so the connection queues until
  // w16 accepts it.
  EXPECT_TRUE(ProgmanCreateGroup("Handed over", nullptr));
  EXPECT_TRUE(ProgmanExit(1));
  EXPECT_TRUE(Stops(child));
  EXPECT_TRUE(fs::exists(path)) << "the manager's socket is the manager's to remove";
  EXPECT_EQ(testing_support::CountLines(testing_support::ReadTrace(env.trace()), "[CreateGroup(Handed over)]"), 1);
}

// The root decides which socket is used: a second service on the same root must give up with
// status 1, and a client with another root must not reach the first service. W16_ROOT is put back
// before ProgmanExit so that the last calls find the running service again.
TEST(ProgmanServiceTest, OneServiceARootAndRootsNeverMeet) {
  DdeEnvironment env;
  const int service = dde_testing::StartServer("w16", {"progman", "--foreground"}, "PROGMAN", env.Env());
  ASSERT_GT(service, 0);
  const auto second = testing_support::RunProgram("w16", {"progman", "--foreground"}, env.Env());
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_NE(second.err.find("cannot serve PROGMAN"), std::string::npos) << second.err;
  const std::string otherRoot = env.dir() / "other";
  ::setenv("W16_ROOT", otherRoot.c_str(), 1);
  EXPECT_FALSE(ProgmanCreateGroup("Elsewhere", nullptr));
  ::setenv("W16_ROOT", (env.dir() / "root").c_str(), 1);
  EXPECT_TRUE(ProgmanExit(1));
  EXPECT_TRUE(Stops(service));
}

}  // namespace
