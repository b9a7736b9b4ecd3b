#pragma once
// Starting a host process that outlives its starter.

#include <string>
#include <sys/types.h>
#include <vector>

namespace w16 {

struct StartedProcess {
  pid_t pid = -1;   // -1 when the start failed
  int error = 0;    // errno of the failed start
  int pidfd = -1;   // a descriptor that turns readable when the process ends, or -1
};

// Runs argv[0] with argv in a new session, in folder (the starter's own when empty), with
// the starter's environment. The process is handed to the system at once (started through
// a short-lived intermediate), so it never lingers as a zombie of the starter and goes on
// when the starter ends. No shell is involved.
StartedProcess StartDetached(const std::vector<std::string>& argv, const std::string& folder);

// A descriptor for a process that this process did not start; -1 when it has ended.
int OpenProcessHandle(pid_t pid);

}  // namespace w16
