#include "platform/kernel/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <memory>

#include "platform/kernel/host_links.h"

namespace w16 {

namespace {

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { if (fd_ >= 0) ::close(fd_); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() { int f = fd_; fd_ = -1; return f; }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A writer's temporaries are ".NAME.~PID.XXXXXX": hidden beside the file, and telling
// which process wrote them, so that the next writer can remove those of dead ones.
std::string TemporaryPrefix(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return "." + (slash == std::string::npos ? path : path.substr(slash + 1)) + ".~";
}

// The writer's process id from the rest of a temporary's name ("PID.XXXXXX"), else 0.
pid_t TemporaryWriter(std::string_view rest) {
  const auto dot = rest.find('.');
  if (dot == std::string_view::npos || rest.size() - dot - 1 != 6) return 0;
  pid_t pid = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + dot, pid);
  return ec == std::errc() && end == rest.data() + dot ? pid : 0;
}

bool ProcessLives(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// A file may be replaced only where it could be written in place.
FileResult MayReplace(const std::string& path, const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return {FileResult::NotRegularFile, 0};
  if ((st.st_mode & S_IWUSR) == 0) return {FileResult::ReadOnly, 0};
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return FileResult::FromErrno(errno);
  return {};
}

// The replacement keeps the old file's owner and group where this process may give them.
void KeepOwner(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
    // Not allowed to: the file becomes the writer's, as a new file would.
  }
}

mode_t DefaultMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& out, FileResult* result) {
  FileResult ignored;
  FileResult& r = result ? *result : ignored;
  r = {};
  // Non-blocking, so that a FIFO put in a profile's place cannot hold up the open; for a
  // regular file the flag changes nothing.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    r = FileResult::FromErrno(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    r = FileResult::FromErrno(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    r = {FileResult::NotRegularFile, 0};
    return false;
  }
  // Read straight into the text, with room for a file that grows meanwhile: a large
  // settings file is read for every start of the launcher, and a second copy costs as much
  // as the reading.
  std::size_t got = 0;
  out.resize(static_cast<std::size_t>(st.st_size) + 1);
  for (;;) {
    if (got == out.size()) out.resize(out.size() * 2);
    ssize_t n = ::read(fd.get(), out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      r = FileResult::FromErrno(errno);
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  return true;
}

std::string ParentFolder(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string WriteTarget(const std::string& path) { return FollowLinks(path).value_or(path); }

void RemoveDeadWritersTemporaries(const std::string& path) {
  const std::string folder = ParentFolder(path);
  const std::string prefix = TemporaryPrefix(path);
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return;
  while (const dirent* d = ::readdir(dir.get())) {
    const std::string_view name(d->d_name);
    if (!name.starts_with(prefix)) continue;
    const pid_t writer = TemporaryWriter(name.substr(prefix.size()));
    if (writer > 0 && !ProcessLives(writer)) ::unlinkat(::dirfd(dir.get()), d->d_name, 0);
  }
}

FileResult ReplaceFileAtomically(const std::string& path, std::string_view data) {
  const std::string folder = ParentFolder(path);
  std::string temp = folder + "/" + TemporaryPrefix(path) + std::to_string(::getpid()) + ".XXXXXX";

  struct stat old {};
  const bool replaces = ::stat(path.c_str(), &old) == 0;
  if (!replaces && errno != ENOENT) return FileResult::FromErrno(errno);
  if (replaces) {
    if (const FileResult refused = MayReplace(path, old); !refused) return refused;
  }
  const mode_t mode = replaces ? (old.st_mode & 07777) : DefaultMode();

  Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0) return FileResult::FromErrno(errno);
  int error = 0;
  if (!WriteAll(fd.get(), data)) error = errno;
  // The owner first: changing it clears set-id bits, which the mode then puts back.
  if (!error && replaces) KeepOwner(fd.get(), old);
  if (!error && ::fchmod(fd.get(), mode) != 0) error = errno;
  if (!error && ::fsync(fd.get()) != 0) error = errno;
  if (::close(fd.release()) != 0 && !error) error = errno;
  if (!error && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(temp.c_str());
    return FileResult::FromErrno(error);
  }
  // The rename itself must reach the disk too, or a crash could bring back the old name.
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return {};
}

}  // namespace w16
