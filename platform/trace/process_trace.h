#pragma once
// The `start` and `exit` events of a process: the program and its arguments as the host
// started it, and its exit code, whether main returns or exit() is called.

namespace w16 {

// Writes `start` and arranges for `exit`, when a trace is asked for. Once per process.
void TraceProcessStartAndExit();

}  // namespace w16
