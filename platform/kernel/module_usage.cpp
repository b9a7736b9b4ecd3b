#include "platform/kernel/module_usage.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <vector>

#include "platform/kernel/event_wait.h"
#include "platform/kernel/process_start.h"
#include "platform/kernel/program_processes.h"

namespace w16 {

namespace {

constexpr std::uint16_t kFirstHandle = 32;

struct Instance {
  FileId program;
  pid_t pid = -1;
  int pidfd = -1;  // closed and -1 once the started process has ended
};

std::map<std::uint16_t, Instance>& Instances() {
  static std::map<std::uint16_t, Instance> instances;
  return instances;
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
  FileIdOf(programFile, inst.program);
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
