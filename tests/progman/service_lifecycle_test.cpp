// The service's life and where it serves: started on demand by an installer in its own
// root, kept for the next, ended when idle; roots kept apart by their real paths; menu
// entries that keep running what was installed, through a w16 that outlives upgrades.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "dde/dde_helpers.h"
#include "installer/progman_icons.h"
#include "platform/dde/service_folder.h"
#include "platform/progman/group_files.h"
#include "platform/progman/menu_entries.h"
#include "platform/progman/progman_service.h"
#include "progman/service_client.h"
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

// True when the path is gone within ms.
bool Vanishes(const std::string& path, int ms) {
  for (int i = 0; i < ms / 20; ++i) {
    if (!fs::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Every regular file below a folder, with its text.
std::vector<std::pair<std::string, std::string>> FilesUnder(const std::string& folder) {
  std::vector<std::pair<std::string, std::string>> files;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(folder, ec)) {
    if (e.is_regular_file()) files.emplace_back(e.path().string(), ReadFile(e.path().string()));
  }
  return files;
}

std::vector<std::string> InstallCommands(const std::string& group, const std::string& item) {
  return {"[CreateGroup(" + group + ")]", "[ShowGroup(" + group + ",1)]", "[AddItem(C:\\APP\\A.EXE," + item + ")]",
          "[ExitProgman(1)]"};
}

TEST(ProgmanOnDemandTest, AnInstallerStartsTheServiceTheNextReusesItAndItEndsWhenIdle) {
  DdeEnvironment env;
  std::vector<std::string> vars = env.Env();
  vars.push_back("W16_PROGMAN_IDLE_MS=1500");
  const std::string socket = w16::DdeServiceSocketPath("PROGMAN");
  ASSERT_FALSE(fs::exists(socket));
  const auto first = testing_support::RunProgram("dde_execute", InstallCommands("First", "One"), vars);
  EXPECT_EQ(first.exitCode, 0) << first.err;
  EXPECT_TRUE(fs::exists(socket)) << "ExitProgman ended the service";
  const auto second = testing_support::RunProgram("dde_execute", InstallCommands("Second", "Two"), vars);
  EXPECT_EQ(second.exitCode, 0) << second.err;
  EXPECT_TRUE(w16::progman::LoadGroup("First"));
  EXPECT_TRUE(w16::progman::LoadGroup("Second"));
  EXPECT_TRUE(fs::exists(w16::progman::EntryFilePath("Second", "Two")));
  EXPECT_TRUE(Vanishes(socket, 5000)) << "the service outlived its idle time";
  const auto trace = testing_support::ReadTrace(env.trace());
  EXPECT_EQ(testing_support::CountLines(trace, "dde-start-service service=\"PROGMAN\""), 1) << "one service for both";
  EXPECT_EQ(testing_support::CountLines(trace, "progman-end"), 1);
}

// Installers that find no service at the same moment each start one; one serves them all
// and none of their commands is lost.
TEST(ProgmanOnDemandTest, InstallersStartingTogetherShareOneService) {
  DdeEnvironment env;
  std::vector<std::string> vars = env.Env();
  vars.push_back("W16_PROGMAN_IDLE_MS=1000");
  std::vector<int> installers;
  for (int i = 0; i < 4; ++i) {
    const std::string product = "Product " + std::to_string(i);
    installers.push_back(testing_support::SpawnProgram("dde_execute", InstallCommands(product, product), vars));
  }
  for (const int pid : installers) {
    int code = -1;
    EXPECT_TRUE(Ends(pid, 10000, &code));
    EXPECT_EQ(code, 0);
  }
  for (int i = 0; i < 4; ++i) {
    const auto group = w16::progman::LoadGroup("Product " + std::to_string(i));
    ASSERT_TRUE(group) << i;
    EXPECT_EQ(group->items.size(), 1u);
  }
  EXPECT_TRUE(Vanishes(w16::DdeServiceSocketPath("PROGMAN"), 5000));
  EXPECT_EQ(testing_support::CountLines(testing_support::ReadTrace(env.trace()), "progman-end"), 1);
}

// Two people's default roots on one account (homes apart, one runtime folder): two
// installers at once, each product in its own home's menu only.
TEST(ProgmanOnDemandTest, DefaultRootsOfTwoHomesNeverMeet) {
  DdeEnvironment env;
  std::vector<int> installers;
  const std::vector<std::string> homes = {env.dir() / "anne", env.dir() / "bert"};
  for (std::size_t i = 0; i < homes.size(); ++i) {
    fs::create_directories(homes[i]);
    const std::string product = i == 0 ? "Annes Product" : "Berts Product";
    installers.push_back(testing_support::SpawnProgram(
        "dde_execute", InstallCommands(product, product + " Item"),
        {"HOME=" + homes[i], "W16_ROOT=", "XDG_DATA_HOME=", "XDG_CONFIG_HOME=", "W16_PROGMAN_IDLE_MS=1000"}));
  }
  for (const int pid : installers) {
    int code = -1;
    EXPECT_TRUE(Ends(pid, 10000, &code));
    EXPECT_EQ(code, 0);
  }
  for (std::size_t i = 0; i < homes.size(); ++i) {
    const std::string own = i == 0 ? "Annes Product" : "Berts Product";
    const std::string other = i == 0 ? "Berts Product" : "Annes Product";
    int mentions = 0;
    for (const auto& [path, text] : FilesUnder(homes[i])) {
      EXPECT_EQ(text.find(other), std::string::npos) << path;
      mentions += text.find(own) != std::string::npos;
    }
    EXPECT_GE(mentions, 3) << "group file, menu folder and entry of " << own;
    EXPECT_EQ(FilesUnder(homes[i] + "/.config/menus/applications-merged").size(), 1u);
  }
  std::vector<std::string> folders;
  for (const auto& e : fs::directory_iterator(env.dir() / "run/w16")) folders.push_back(e.path().string());
  EXPECT_EQ(folders.size(), 2u) << "one service folder a root";
  for (const std::string& folder : folders) EXPECT_TRUE(Vanishes(folder + "/PROGMAN", 5000));
}

TEST(ProgmanOnDemandTest, TheServiceKeyIsTheRootsRealPath) {
  DdeEnvironment env;
  fs::create_directories(env.dir() / "real");
  fs::create_symlink(env.dir() / "real", env.dir() / "link");
  ::setenv("W16_ROOT", (env.dir() / "real").c_str(), 1);
  const std::string real = w16::ServiceFolderKey();
  ::setenv("W16_ROOT", (env.dir() / "link").c_str(), 1);
  EXPECT_EQ(w16::ServiceFolderKey(), real);
  ::setenv("W16_ROOT", (env.dir() / "other").c_str(), 1);
  EXPECT_NE(w16::ServiceFolderKey(), real);
}

// An item added by its alias keeps running what was installed after a sibling folder
// that sorts first takes that alias.
TEST(ProgmanEntryTest, AnItemKeepsTheProgramItWasAddedWith) {
  DdeEnvironment env;
  const int service = dde_testing::StartServer("w16", {"progman", "--foreground"}, "PROGMAN", env.Env());
  ASSERT_GT(service, 0);
  const std::string marker = env.dir() / "ran.txt";
  const auto install = [&](const std::string& folder, const std::string& who) {
    fs::create_directories(env.dir() / folder);
    const std::string program = env.dir() / (folder + "/VIEWER.SH");
    WriteFile(program, "#!/bin/sh\necho " + who + " > '" + marker + "'\n");
    fs::permissions(program, fs::perms::owner_all);
    return program;
  };
  const std::string installed = install("Program Files/Viewer", "installed");
  const std::string alias = DosName(installed);
  ASSERT_NE(alias.find("PROGRA~1"), std::string::npos) << alias;
  ASSERT_TRUE(ProgmanCreateGroup("Apps", nullptr));
  ASSERT_TRUE(ProgmanAddItem(alias.c_str(), "Viewer", nullptr, 0));
  install("Program Data/Viewer", "intruder");
  ASSERT_EQ(DosName(env.dir() / "Program Data/Viewer/VIEWER.SH"), alias) << "the sibling did not take the alias";
  EXPECT_EQ(RunWords(ExecWords(Key(ReadFile(w16::progman::EntryFilePath("Apps", "Viewer")), "Exec"))), 0);
  ASSERT_TRUE(WaitForFile(marker, 5000));
  EXPECT_EQ(ReadFile(marker), "installed\n");
  EXPECT_TRUE(Stops(service));
}

// A w16 replaced while the service runs (a package upgrade) is named by its path, not as
// the "(deleted)" image; a later service from another path leaves earlier entries alone.
TEST(ProgmanEntryTest, EntriesNameW16ByAPathThatOutlivesAnUpgrade) {
  DdeEnvironment env;
  const std::string built = testing_support::BinDir() + "/w16";
  const std::string bin = env.dir() / "bin";
  fs::create_directories(bin);
  const std::string w16 = bin + "/w16";
  fs::copy_file(built, w16);
  // The service itself runs as the w16-desktop beside w16.
  fs::copy_file(built + "-desktop", w16 + "-desktop");
  const char* saved = std::getenv("W16_BIN");
  const std::string savedBin = saved ? saved : "";
  ::setenv("W16_BIN", bin.c_str(), 1);
  const int service = testing_support::SpawnProgram("w16", {"progman", "--foreground"}, env.Env());
  if (savedBin.empty()) {
    ::unsetenv("W16_BIN");
  } else {
    ::setenv("W16_BIN", savedBin.c_str(), 1);
  }
  ASSERT_GT(service, 0);
  const std::string socket = w16::DdeServiceSocketPath("PROGMAN");
  for (int i = 0; i < 250 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The upgrade: new files renamed over the running ones.
  for (const std::string& program : {w16, w16 + "-desktop"}) {
    fs::copy_file(program, program + ".new");
    fs::rename(program + ".new", program);
  }
  ASSERT_TRUE(ProgmanCreateGroup("Apps", nullptr));
  ASSERT_TRUE(ProgmanAddItem("C:\\APP\\A.EXE", "A", nullptr, 0));
  const std::string entryA = w16::progman::EntryFilePath("Apps", "A");
  const std::string textA = ReadFile(entryA);
  EXPECT_EQ(Key(textA, "TryExec"), w16) << textA;
  EXPECT_EQ(ExecWords(Key(textA, "Exec")).at(2), w16) << textA;
  EXPECT_TRUE(Stops(service));

  const auto stamp = fs::last_write_time(entryA);
  const int other = dde_testing::StartServer("w16", {"progman", "--foreground"}, "PROGMAN", env.Env());
  ASSERT_GT(other, 0);
  ASSERT_TRUE(ProgmanShowGroup("Apps", 1));
  ASSERT_TRUE(ProgmanAddItem("C:\\APP\\B.EXE", "B", nullptr, 0));
  EXPECT_EQ(ReadFile(entryA), textA);
  EXPECT_EQ(fs::last_write_time(entryA), stamp);
  EXPECT_EQ(Key(ReadFile(w16::progman::EntryFilePath("Apps", "B")), "TryExec"), built);
  EXPECT_TRUE(Stops(other));
}

// A title may hold anything a program sent; the terminal gets it with its control
// characters (C0, and C1 such as the code page's 0x9D) escaped, never their effects.
TEST(ProgmanCliTest, ListEscapesControlCharacters) {
  DdeEnvironment env;
  w16::progman::ProgmanState state;
  ASSERT_EQ(state.Execute(std::string("[CreateGroup(\"\x1b]0;owned\x07\")][AddItem(C:\\A.EXE /\x9d,\"\x1b[2J\")]") + '\0'),
            w16::DDE_FACK);
  const auto list = testing_support::RunProgram("w16", {"progman", "--list"}, env.Env());
  EXPECT_EQ(list.exitCode, 0);
  EXPECT_EQ(list.out, "\\x1b]0;owned\\x07\n  \\x1b[2J\tC:\\A.EXE /\\u009d\n");
}

struct BadFolder {
  const char* name;
  void (*make)(const std::string& folder);
  const char* cause;
};

const BadFolder kBadFolders[] = {
    {"AFile", [](const std::string& f) { WriteFile(f, ""); }, "is not a folder"},
    {"OpenToOthers", [](const std::string& f) { fs::create_directory(f); ::chmod(f.c_str(), 0755); },
     "is open to other users"},
    {"ALink",
     [](const std::string& f) {
       fs::create_directory(f + ".real");
       ::chmod((f + ".real").c_str(), 0700);
       fs::create_directory_symlink(f + ".real", f);
     },
     "is a symbolic link"},
};

class SocketFolderTest : public ::testing::TestWithParam<BadFolder> {};

// The service says which folder it cannot use and why.
TEST_P(SocketFolderTest, TheErrorNamesTheFolderAndTheCause) {
  DdeEnvironment env;
  const std::string folder = env.dir() / "run/w16";
  GetParam().make(folder);
  const auto result = testing_support::RunProgram("w16", {"progman", "--foreground"}, env.Env());
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find(folder + ": " + GetParam().cause), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Folders, SocketFolderTest, ::testing::ValuesIn(kBadFolders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
