#pragma once
// Running a host tool (mount, a FUSE file system, udisksctl) to its end, without a shell.

#include <string>
#include <vector>

namespace w16 {

struct HostCommandResult {
  int exitCode = -1;   // -1 when the tool could not be started or died by a signal
  std::string out;     // what it printed on standard output
  std::string err;     // on standard error, or why it could not be started
};

// Runs argv[0] (a path) with argv and this process's environment, standard input from
// /dev/null, and waits for it. Output is kept in memory files rather than pipes, so a
// tool that leaves a daemon behind (a FUSE file system) does not keep the wait open.
HostCommandResult RunHostCommand(const std::vector<std::string>& argv);

}  // namespace w16
