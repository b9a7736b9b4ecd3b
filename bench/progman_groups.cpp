// The group service under an installer's load, measured on a running `w16 progman`:
// building a 200-item group against a 20-item one (the cost of an item must not grow with
// the group), the time of single items deep in a large group, and 8 installers adding
// 50 items each at once (none lost, none in another's group). Prints the figures.

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dde/dde_execute_once.h"
#include "platform/progman/group_files.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kInstallers = 8;
constexpr int kItemsEach = 50;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

bool Execute(const std::string& command) {
  return w16::DdeExecuteOnce("PROGMAN", command, 1000) == w16::ExecuteOutcome::Done;
}

// What setup sends for one item: the group made active, then the item.
bool AddItem(const std::string& group, const std::string& name) {
  const bool shown = Execute("[ShowGroup(" + group + ",1)]");
  return Execute("[AddItem(C:\\APPS\\" + name + ".EXE," + name + ")]") && shown;
}

// Milliseconds to make a group of n items as setup does, and the failures.
double BuildGroup(const std::string& title, int n, int& failures) {
  const auto start = Clock::now();
  failures += !Execute("[CreateGroup(" + title + ")]");
  for (int i = 0; i < n; ++i) failures += !AddItem(title, title + "-" + std::to_string(i));
  failures += !Execute("[ExitProgman(1)]");
  return Ms(Clock::now() - start);
}

pid_t StartService(const std::string& w16) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execl(w16.c_str(), w16.c_str(), "progman", "--foreground", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  for (int i = 0; i < 500 && !fs::exists(w16::DdeServiceSocketPath("PROGMAN")); ++i) ::usleep(10'000);
  return pid;
}

}  // namespace

int main() {
  char pattern[] = "/tmp/w16-progman-bench.XXXXXX";
  const std::string dir = ::mkdtemp(pattern);
  for (const char* sub : {"/root", "/run", "/data", "/config"}) fs::create_directories(dir + sub);
  fs::permissions(dir + "/run", fs::perms::owner_all);
  ::setenv("W16_ROOT", (dir + "/root").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", (dir + "/run").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
  ::unsetenv("W16_TRACE");
  const std::string w16 = (fs::canonical("/proc/self/exe").parent_path().parent_path() / "bin/w16").string();
  const pid_t service = StartService(w16);

  int failures = 0;
  const double small = BuildGroup("Small", 20, failures);
  const double large = BuildGroup("Large", 200, failures);
  std::printf("progman: 20-item group %.1f ms, 200-item group %.1f ms: %.1fx (target <= 12x), %d failed\n", small,
              large, large / small, failures);

  // Items deep in one group: the 10th against the 1,000th.
  Execute("[CreateGroup(Deep)]");
  double tenth = 0, thousandth = 0;
  for (int i = 1; i <= 1000; ++i) {
    const auto start = Clock::now();
    failures += !AddItem("Deep", "Deep-" + std::to_string(i));
    if (i == 10) tenth = Ms(Clock::now() - start);
    if (i == 1000) thousandth = Ms(Clock::now() - start);
  }
  std::printf("progman: item 10 %.2f ms, item 1000 %.2f ms: %.2fx\n", tenth, thousandth, thousandth / tenth);

  std::vector<pid_t> installers;
  const auto start = Clock::now();
  for (int k = 0; k < kInstallers; ++k) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      int failed = 0;
      BuildGroup("Installer" + std::to_string(k), kItemsEach, failed);
      ::_exit(failed > 255 ? 255 : failed);
    }
    installers.push_back(pid);
  }
  int failedExecutes = 0;
  for (const pid_t pid : installers) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    failedExecutes += WIFEXITED(status) ? WEXITSTATUS(status) : 1000;
  }
  const double together = Ms(Clock::now() - start);
  int lost = 0, crossed = 0;
  for (int k = 0; k < kInstallers; ++k) {
    const std::string title = "Installer" + std::to_string(k);
    const auto group = w16::progman::LoadGroup(title);
    int own = 0;
    for (const auto& item : group ? group->items : std::vector<w16::progman::ProgramItem>{}) {
      const bool mine = item.name.starts_with(title + "-");
      own += mine;
      crossed += !mine;
    }
    lost += kItemsEach - own;
  }
  std::printf("progman: %d installers x %d items at once in %.0f ms: %d executes failed, %d items lost, %d crossed\n",
              kInstallers, kItemsEach, together, failedExecutes, lost, crossed);

  ::kill(service, SIGTERM);
  ::waitpid(service, nullptr, 0);
  fs::remove_all(dir);
  return failures + failedExecutes + lost + crossed == 0 ? 0 : 1;
}
