/*
 * Reads a trace of "pid event" lines and judges from it which processes still run, waiting for
 * them or ending them. Each poll rereads the whole file through ReadTrace, so nothing is kept
 * between calls. Both the wait for the chain's end and the killing rest on Running, which pairs
 * starts with exits. The remaining helpers work on a trace already read.
 */
#include "support/trace_log.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <set>
#include <sstream>
#include <thread>

#include "support/temp_dir.h"

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;

// Replays the trace in order, so a pid that starts again after its exit counts as running again.
std::set<int> Running(const std::vector<TraceLine>& trace) {
  std::set<int> running;
  for (const TraceLine& line : trace) {
    if (line.event.rfind("start ", 0) == 0) running.insert(line.pid);
    if (line.event.rfind("exit ", 0) == 0) running.erase(line.pid);
  }
  return running;
}

// Gone, or a zombie: either way its descriptors and locks are released.
bool Ended(int pid) {
  // The name in parentheses may itself hold spaces or ')', so the state letter is looked for after
  // the last one. A process that is gone has no stat file and reads as empty.
  std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const auto paren = stat.rfind(')');
  return stat.empty() || (paren != std::string::npos && stat.compare(paren + 1, 3, " Z ") == 0);
}

}  // namespace

std::vector<TraceLine> ReadTrace(const std::string& path) {
  std::vector<TraceLine> trace;
  std::istringstream lines(ReadFile(path));
  for (std::string line; std::getline(lines, line);) {
    const auto space = line.find(' ');
    if (space == std::string::npos) continue;
    // "12 exit 0" becomes pid 12 and event "exit 0".
    trace.push_back({std::atoi(line.substr(0, space).c_str()), line.substr(space + 1)});
  }
  return trace;
}

void EndTracedProcesses(const std::string& tracePath) {
  const std::set<int> running = Running(ReadTrace(tracePath));
  for (int pid : running) ::kill(pid, SIGKILL);
  // A kill is delivered, not done: what a process holds (a watcher's lock, say) is free
  // only once it has ended, and the next case may want it at once.
  const auto deadline = Clock::now() + std::chrono::seconds(2);
  for (int pid : running) {
    while (!Ended(pid) && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool WaitForChainEnd(const std::string& tracePath, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::size_t lastSize = 0;
  auto stableSince = Clock::now();
  while (Clock::now() < deadline) {
    const auto trace = ReadTrace(tracePath);
    // Between one process's exit and the next one's start nothing seems to run, so an empty
    // Running counts only after 300 ms without a new line. To get true, timeoutMs must be well
    // above that.
    if (trace.size() != lastSize) {
      lastSize = trace.size();
      stableSince = Clock::now();
    } else if (!trace.empty() && Running(trace).empty() && Clock::now() - stableSince > std::chrono::milliseconds(300)) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EndTracedProcesses(tracePath);
  return false;
}

bool WaitForTraceText(const std::string& tracePath, const std::string& text, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (Clock::now() < deadline) {
    if (CountLines(ReadTrace(tracePath), text) > 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::vector<std::vector<TraceLine>> Instances(const std::vector<TraceLine>& trace) {
  std::vector<int> order;
  for (const TraceLine& line : trace)
    if (line.event.rfind("start program=", 0) == 0) order.push_back(line.pid);
  // Lines are grouped by pid, so those of a pid without a "start program=" line are left out.
  std::vector<std::vector<TraceLine>> instances(order.size());
  for (const TraceLine& line : trace)
    for (std::size_t i = 0; i < order.size(); ++i)
      if (order[i] == line.pid) instances[i].push_back(line);
  return instances;
}

void ExpectInOrder(const std::vector<TraceLine>& trace, const std::vector<std::string>& expected) {
  std::size_t at = 0;
  for (const std::string& want : expected) {
    while (at < trace.size() && trace[at].event.find(want) == std::string::npos) ++at;
    if (at == trace.size()) {
      std::ostringstream all;
      for (const TraceLine& line : trace) all << line.pid << ' ' << line.event << '\n';
      ADD_FAILURE() << "missing or out of order: " << want << "\ntrace:\n" << all.str();
      return;
    }
    // A matched line is used up: expecting the same text twice takes two lines.
    ++at;
  }
}

int CountLines(const std::vector<TraceLine>& trace, const std::string& text) {
  int n = 0;
  // Adds 0 or 1, so a line holding the text twice counts once.
  for (const TraceLine& line : trace) n += line.event.find(text) != std::string::npos;
  return n;
}

}  // namespace testing_support
