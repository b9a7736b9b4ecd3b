#pragma once
// The one wait of a process. Descriptors registered as wake sources (the message queue's
// wake-up descriptor, the display connection) mean "input or a message may be waiting";
// every blocking wait of the layer watches them, so that a program waiting for a child
// process, a timer or a message wakes on whichever comes first, without spinning.

#include <span>

namespace w16 {

void AddWakeSource(int fd);
void RemoveWakeSource(int fd);

struct WaitOutcome {
  bool woken = false;    // a wake source is readable
  int readyExtra = -1;   // index of the first readable descriptor of `extra`, or -1
  bool timedOut = false;
};

// Blocks until a wake source or one of `extra` is readable, or timeoutMs pass (-1: no
// time limit; 0: just look).
WaitOutcome WaitForEvents(std::span<const int> extra, int timeoutMs);

}  // namespace w16
