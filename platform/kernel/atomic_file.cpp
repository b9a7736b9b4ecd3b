#include "platform/kernel/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace w16 {

namespace {

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { if (fd_ >= 0) ::close(fd_); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd& operator=(Fd&& other) noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
    return *this;
  }
  int get() const { return fd_; }
  int release() { int f = fd_; fd_ = -1; return f; }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// ".NAME" + suffix in the folder of path: hidden from listings, and on the same filesystem,
// so that a rename can put it in place.
std::string HiddenSibling(const std::string& path, const std::string& suffix) {
  const auto slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return ParentFolder(path) + "/." + name + suffix;
}

mode_t DefaultMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& out, bool* missing) {
  if (missing) *missing = false;
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (missing) *missing = errno == ENOENT || errno == ENOTDIR;
    return false;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  out.clear();
  out.reserve(static_cast<std::size_t>(st.st_size));
  std::vector<char> chunk(1 << 16);
  for (;;) {
    ssize_t n = ::read(fd.get(), chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(chunk.data(), static_cast<std::size_t>(n));
  }
}

std::string ParentFolder(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string WriteTarget(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      std::string target(real);
      std::free(real);
      return target;
    }
  }
  return path;
}

bool ReplaceFileAtomically(const std::string& path, std::string_view data) {
  FileReplacement replacement;
  return replacement.Begin(path) && replacement.Write(data) && replacement.Commit();
}

bool FileReplacement::Begin(const std::string& path) {
  Abandon();
  struct stat old {};
  const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : DefaultMode();

  // A file without a name first: if the process dies before the commit, nothing of the
  // new content is left in the folder. Filesystems without unnamed files get a hidden
  // temporary name instead.
  std::string temp;
  Fd fd(::open(ParentFolder(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
  if (fd.get() < 0) {
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
    temp = HiddenSibling(path, ".XXXXXX");
    fd = Fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) return false;
  }
  if (::fchmod(fd.get(), mode) != 0) {
    const int error = errno;
    if (!temp.empty()) ::unlink(temp.c_str());
    errno = error;
    return false;
  }
  path_ = path;
  temp_ = std::move(temp);
  written_ = started_ = 0;
  fd_ = fd.release();
  return true;
}

bool FileReplacement::Write(std::string_view data) {
  if (fd_ < 0 || !WriteAll(fd_, data)) return false;
  written_ += data.size();
  // Large contents start on their way to the disk while more is written, so that the
  // flush at the commit finds little left to wait for.
  if (written_ - started_ >= kWritebackStep) {
    ::sync_file_range(fd_, static_cast<off_t>(started_), static_cast<off_t>(written_ - started_), SYNC_FILE_RANGE_WRITE);
    started_ = written_;
  }
  return true;
}

bool FileReplacement::Commit() {
  if (fd_ < 0) return false;
  bool ok = ::fsync(fd_) == 0;
  if (ok && temp_.empty()) {
    // The unnamed file gets a name beside the old one, which the rename then replaces.
    temp_ = HiddenSibling(path_, "." + std::to_string(::getpid()) + ".new");
    ::unlink(temp_.c_str());
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp_.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      temp_.clear();
      ok = false;
    }
  }
  ok = ::close(std::exchange(fd_, -1)) == 0 && ok;
  if (!ok || ::rename(temp_.c_str(), path_.c_str()) != 0) {
    Abandon();
    return false;
  }
  temp_.clear();
  // The rename itself must reach the disk too, or a crash could bring back the old name.
  Fd dir(::open(ParentFolder(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return true;
}

void FileReplacement::Abandon() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

}  // namespace w16
