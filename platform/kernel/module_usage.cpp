#include "platform/kernel/module_usage.h"

#include <dirent.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "platform/kernel/event_wait.h"
#include "platform/kernel/process_start.h"

namespace w16 {

namespace {

constexpr std::uint16_t kFirstHandle = 32;
constexpr std::size_t kScriptWords = 4;

struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
  friend bool operator==(const FileId&, const FileId&) = default;
};

struct Instance {
  FileId program;
  pid_t pid = -1;
  int pidfd = -1;  // closed and -1 once the started process has ended
};

std::map<std::uint16_t, Instance>& Instances() {
  static std::map<std::uint16_t, Instance> instances;
  return instances;
}

bool IdOf(const std::string& path, FileId& id) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  id = {st.st_dev, st.st_ino};
  return true;
}

bool Ended(int pidfd) {
  pollfd p{pidfd, POLLIN, 0};
  return ::poll(&p, 1, 0) != 0;
}

// The started process, while it lives.
bool StartedAlive(Instance& inst) {
  if (inst.pidfd >= 0 && Ended(inst.pidfd)) {
    ::close(inst.pidfd);
    inst.pidfd = -1;
  }
  return inst.pidfd >= 0;
}

struct ProcStat {
  char state = 'X';
  pid_t parent = 0;
};

ProcStat ReadProcStat(const std::string& proc) {
  std::ifstream in(proc + "/stat");
  std::string line;
  std::getline(in, line);
  ProcStat st;
  // "pid (name) state ppid ...": the name may hold blanks and parentheses.
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return st;
  std::istringstream rest(line.substr(close + 1));
  rest >> st.state >> st.parent;
  return st;
}

bool RunsProgram(const std::string& proc, const FileId& program) {
  FileId id;
  if (IdOf(proc + "/exe", id) && id == program) return true;
  std::ifstream cmdline(proc + "/cmdline", std::ios::binary);
  std::string word;
  for (std::size_t i = 0; i < kScriptWords && std::getline(cmdline, word, '\0'); ++i) {
    if (word.empty()) continue;
    const std::string path = word.front() == '/' ? word : proc + "/cwd/" + word;
    if (IdOf(path, id) && id == program) return true;
  }
  return false;
}

// The live processes of this user that run the program. A process forked by one of them
// that still runs the same file (a shell between its fork and exec) is part of that
// instance, not another one.
std::set<pid_t> ProgramProcesses(const FileId& program) {
  std::map<pid_t, pid_t> parents;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir("/proc"), ::closedir);
  if (!dir) return {};
  const uid_t me = ::getuid();
  while (const dirent* d = ::readdir(dir.get())) {
    char* end = nullptr;
    const long pid = std::strtol(d->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    const std::string proc = std::string("/proc/") + d->d_name;
    struct stat st {};
    if (::stat(proc.c_str(), &st) != 0 || st.st_uid != me) continue;
    const ProcStat ps = ReadProcStat(proc);
    if (ps.state != 'Z' && ps.state != 'X' && RunsProgram(proc, program)) parents[static_cast<pid_t>(pid)] = ps.parent;
  }
  std::set<pid_t> pids;
  for (const auto& [pid, parent] : parents) {
    if (!parents.contains(parent)) pids.insert(pid);
  }
  return pids;
}

std::set<pid_t> LiveInstances(Instance& inst) {
  std::set<pid_t> pids = ProgramProcesses(inst.program);
  if (StartedAlive(inst)) pids.insert(inst.pid);
  return pids;
}

// Handles are given out in turn; after the last one, those of ended instances are given
// out again. 0 when every handle stands for a running program.
std::uint16_t FreeHandle() {
  static std::uint16_t next = kFirstHandle;
  auto& instances = Instances();
  for (unsigned tries = 0; tries <= 0xFFFF; ++tries, ++next) {
    if (next < kFirstHandle) continue;
    auto it = instances.find(next);
    if (it == instances.end() || !StartedAlive(it->second)) return next++;
  }
  return 0;
}

int RemainingMs(std::chrono::steady_clock::time_point deadline, int timeoutMs) {
  if (timeoutMs < 0) return -1;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return std::max<int>(0, static_cast<int>(left.count()));
}

}  // namespace

std::uint16_t AddInstance(const std::string& programFile, pid_t pid, int pidfd) {
  Instance inst;
  IdOf(programFile, inst.program);
  inst.pid = pid;
  inst.pidfd = pidfd;
  const std::uint16_t handle = FreeHandle();
  if (handle != 0) Instances()[handle] = inst;
  return handle;
}

int GetModuleUsage(std::uint16_t instance) {
  auto it = Instances().find(instance);
  if (it == Instances().end()) return 0;
  return static_cast<int>(LiveInstances(it->second).size());
}

ProgramWait WaitForProgramEnd(std::uint16_t instance, int timeoutMs) {
  auto it = Instances().find(instance);
  if (it == Instances().end()) return ProgramWait::Ended;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  for (;;) {
    Instance& inst = it->second;
    std::vector<int> fds;
    std::vector<int> opened;
    for (pid_t pid : LiveInstances(inst)) {
      if (pid == inst.pid && inst.pidfd >= 0) {
        fds.push_back(inst.pidfd);
      } else if (const int fd = OpenProcessHandle(pid); fd >= 0) {
        fds.push_back(fd);
        opened.push_back(fd);
      }
    }
    if (fds.empty()) return ProgramWait::Ended;
    const WaitOutcome out = WaitForEvents(fds, RemainingMs(deadline, timeoutMs));
    for (int fd : opened) ::close(fd);
    if (out.woken) return ProgramWait::MessageWaiting;
    // A poll that fails for want of resources must not turn into a busy loop.
    if (out.timedOut || out.readyExtra < 0) return ProgramWait::TimedOut;
    // An instance ended: look again, since another may have started meanwhile.
  }
}

}  // namespace w16
