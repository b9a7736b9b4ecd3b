/*
 * Starts a host program directly by its path and gathers its exit status and output once it has
 * ended. The child writes into two memory files, which are read back only after the wait. A
 * failure before the program runs comes back as text in err, with exitCode left at -1.
 */
#include "platform/kernel/host_command.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace w16 {

namespace {

struct MemoryFile {
  int fd = ::memfd_create("w16-host-command", MFD_CLOEXEC);
  ~MemoryFile() {
    if (fd >= 0) ::close(fd);
  }
  std::string Contents() const {
    std::string text;
    // The child wrote through duplicates of this descriptor, which share its offset and leave it
    // at the end; without the rewind nothing would be read.
    if (fd < 0 || ::lseek(fd, 0, SEEK_SET) != 0) return text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    return text;
  }
};

}  // namespace

HostCommandResult RunHostCommand(const std::vector<std::string>& argv) {
  HostCommandResult result;
  if (argv.empty() || argv[0].empty()) {
    result.err = "no program";
    return result;
  }
  MemoryFile out, err;
  if (out.fd < 0 || err.fd < 0) {
    result.err = std::strerror(errno);
    return result;
  }
  std::vector<std::string> store(argv);
  std::vector<char*> args;
  for (std::string& a : store) args.push_back(a.data());
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The copies made by dup2 stay open across exec, while the originals close there through
  // MFD_CLOEXEC.
  posix_spawn_file_actions_adddup2(&actions, out.fd, 1);
  posix_spawn_file_actions_adddup2(&actions, err.fd, 2);
  pid_t pid = 0;
  const int started = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, so errno is not consulted here.
  if (started != 0) {
    result.err = argv[0] + ": " + std::strerror(started);
    return result;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.out = out.Contents();
  result.err = err.Contents();
  return result;
}

}  // namespace w16
