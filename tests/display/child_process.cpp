/*
 * Starts a program with its standard output on a pipe and reads that output line by line against a
 * deadline. The constructor forks, ReadLine moves bytes through buffer_ into transcript_, and Wait
 * or the destructor reaps the process. RunCommand chains these steps for a program that ends by
 * itself.
 */
#include "display/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <utility>

#include "support/run.h"

namespace display_test {
namespace {

using Clock = std::chrono::steady_clock;

// Stops at 0, because poll takes a negative timeout as waiting forever.
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  int pipeFds[2];
  if (argv.empty() || pipe2(pipeFds, O_CLOEXEC) != 0) return;
  const std::vector<std::string> environment = testing_support::EnvironmentWith(env);
  std::vector<char*> args, envp;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  pid_ = fork();
  if (pid_ == 0) {
    // The copy made by dup2 lacks close-on-exec, so it survives the exec while both original pipe
    // ends close.
    dup2(pipeFds[1], STDOUT_FILENO);
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) dup2(devNull, STDERR_FILENO);
    execvpe(args[0], args.data(), envp.data());
    _exit(127);
  }
  // While the parent held a write end, read would never report end of file.
  close(pipeFds[1]);
  out_ = pipeFds[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGTERM);
    // Up to 50 checks 20 ms apart give the child about a second. If this loop reaps it, the next
    // waitpid returns -1, not 0, and SIGKILL is skipped.
    for (int i = 0; i < 50 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) usleep(20000);
    if (waitpid(pid_, nullptr, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  if (out_ >= 0) close(out_);
}

std::optional<std::string> ChildProcess::ReadLine(int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // Buffered lines come before the deadline check, so a timeout of 0 still returns one.
    if (const auto nl = buffer_.find('\n'); nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      transcript_ += line + "\n";
      return line;
    }
    if (out_ < 0) {
      if (buffer_.empty()) return std::nullopt;
      transcript_ += buffer_ + "\n";
      return std::exchange(buffer_, std::string());
    }
    pollfd p{out_, POLLIN, 0};
    // A timeout leaves any partial line in buffer_ for the next call.
    if (poll(&p, 1, MillisecondsLeft(deadline)) <= 0) return std::nullopt;
    char chunk[4096];
    const ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) {
      close(out_);
      out_ = -1;
      continue;
    }
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

bool ChildProcess::WaitForLine(const std::string& line, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  // One deadline covers all the lines read; those before the match are consumed and remain only in
  // transcript_.
  while (auto got = ReadLine(MillisecondsLeft(deadline))) {
    if (*got == line) return true;
  }
  return false;
}

int ChildProcess::Wait() {
  if (pid_ <= 0 || exited_) return -1;
  int status = 0;
  if (waitpid(pid_, &status, 0) != pid_) return -1;
  // Keeps the destructor from signalling a pid that may by then belong to another process.
  exited_ = true;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

CommandResult RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         int timeoutMs) {
  ChildProcess child(argv, env);
  CommandResult result;
  if (!child.Started()) return result;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (auto line = child.ReadLine(MillisecondsLeft(deadline))) result.out += *line + "\n";
  if (MillisecondsLeft(deadline) == 0) return result;  // the destructor stops it
  result.exitCode = child.Wait();
  return result;
}

}  // namespace display_test
