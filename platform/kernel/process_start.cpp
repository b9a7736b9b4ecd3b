#include "platform/kernel/process_start.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace w16 {

namespace {

void WriteAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
}

std::size_t ReadAll(int fd, void* data, std::size_t size) {
  char* p = static_cast<char*>(data);
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, p + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

// Runs in the grandchild, after fork: only calls that are safe there. On failure the
// errno goes up the pipe; on success the pipe closes with the exec.
[[noreturn]] void ExecChild(char* const argv[], const char* folder, int report) {
  ::setsid();
  // The program gets none of the starter's descriptors (its display connection, its
  // message queue, its conversations): it is a program of its own.
  ::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC);
  if (folder != nullptr && ::chdir(folder) != 0) {
    // A folder that went away does not stop the program; it starts where its starter is.
  }
  ::execve(argv[0], argv, environ);
  const int error = errno;
  WriteAll(report, &error, sizeof error);
  _exit(127);
}

}  // namespace

int OpenProcessHandle(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

StartedProcess StartDetached(const std::vector<std::string>& argv, const std::string& folder) {
  StartedProcess started;
  if (argv.empty()) {
    started.error = ENOENT;
    return started;
  }
  std::vector<std::string> store(argv);
  std::vector<char*> args;
  for (std::string& a : store) args.push_back(a.data());
  args.push_back(nullptr);
  const char* cwd = folder.empty() ? nullptr : folder.c_str();

  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    started.error = errno;
    return started;
  }
  const pid_t middle = ::fork();
  if (middle == 0) {
    ::close(pipeFds[0]);
    const pid_t child = ::fork();
    if (child == 0) ExecChild(args.data(), cwd, pipeFds[1]);
    WriteAll(pipeFds[1], &child, sizeof child);
    _exit(0);
  }
  ::close(pipeFds[1]);
  if (middle < 0) {
    started.error = errno;
    ::close(pipeFds[0]);
    return started;
  }
  pid_t child = -1;
  int error = 0;
  const bool gotPid = ReadAll(pipeFds[0], &child, sizeof child) == sizeof child && child > 0;
  const bool execFailed = ReadAll(pipeFds[0], &error, sizeof error) == sizeof error;
  ::close(pipeFds[0]);
  int status = 0;
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  if (!gotPid || execFailed) {
    started.error = gotPid ? error : EAGAIN;
    return started;
  }
  started.pid = child;
  started.pidfd = OpenProcessHandle(child);
  return started;
}

}  // namespace w16
