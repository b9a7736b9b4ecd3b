#pragma once
// Reading the trace that a chain of processes writes, for end-to-end tests.

#include <string>
#include <vector>

namespace testing_support {

struct TraceLine {
  int pid = 0;
  std::string event;  // the line without its process id
};

std::vector<TraceLine> ReadTrace(const std::string& path);

// Waits until every process that traced a start has traced its exit, and nothing has been
// added for a moment; false after `timeoutMs`. Processes still running then are ended, so
// that a test never leaves any behind.
bool WaitForChainEnd(const std::string& tracePath, int timeoutMs);

// Waits until a line containing `text` is in the trace; false after `timeoutMs`.
bool WaitForTraceText(const std::string& tracePath, const std::string& text, int timeoutMs);

// Ends every traced process that has not traced its exit.
void EndTracedProcesses(const std::string& tracePath);

// The lines of each w16 process (one that traced its start), in the order the processes
// started. Within one process the trace is in order; across processes only what one
// waits for is.
std::vector<std::vector<TraceLine>> Instances(const std::vector<TraceLine>& trace);

// Every expected text appears, in this order, each in a line of its own.
void ExpectInOrder(const std::vector<TraceLine>& trace, const std::vector<std::string>& expected);

// How many lines contain the text.
int CountLines(const std::vector<TraceLine>& trace, const std::string& text);

}  // namespace testing_support
