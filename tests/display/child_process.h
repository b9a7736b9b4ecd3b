#pragma once
// Programs run beside a test: an X server, the program under test, the X tools. Each is
// stopped and reaped when its object goes.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace display_test {

class ChildProcess {
 public:
  // Starts argv[0] (searched in PATH) with the test's environment plus `env` entries
  // ("NAME=value"); its standard output is read through ReadLine, its errors are dropped.
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // The next line of output, or nothing when none came within timeoutMs or the output ended.
  std::optional<std::string> ReadLine(int timeoutMs);
  // Lines until one equal to `line` (true) or until time runs out (false).
  bool WaitForLine(const std::string& line, int timeoutMs);
  // Every line read so far, for failure messages.
  const std::string& Transcript() const { return transcript_; }
  // Waits for the end and gives the exit code (-1 when killed or not started).
  int Wait();

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
  std::string transcript_;
  bool exited_ = false;
};

struct CommandResult {
  int exitCode = -1;
  std::string out;
};

// Runs a command to its end (killed after timeoutMs).
CommandResult RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         int timeoutMs = 20000);

}  // namespace display_test
