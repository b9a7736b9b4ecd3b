#include "platform/kernel/atomic_file.h"
#include "platform/kernel/folder_memo.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <charconv>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "platform/kernel/host_links.h"
#include "platform/kernel/unique_fd.h"

namespace w16 {

namespace {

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

mode_t UserMask() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

mode_t DefaultMode() { return 0666 & ~UserMask(); }

// A program made here may be run by whoever may read it.
mode_t ProgramMode() { return 0777 & ~UserMask(); }

}  // namespace

Fd OpenRegularFile(const std::string& path, struct stat& st, FileResult* result) {
  FileResult ignored;
  FileResult& r = result ? *result : ignored;
  r = {};
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    r = FileResult::FromErrno(errno);
  } else if (::fstat(fd.get(), &st) != 0) {
    r = FileResult::FromErrno(errno);
    fd = Fd(-1);
  } else if (!S_ISREG(st.st_mode)) {
    r = {FileResult::NotRegularFile, 0};
    fd = Fd(-1);
  }
  return fd;
}

namespace {

// Reads the file from `at` on into buf[got..], growing it when full, until the end of the
// file or until it holds at least `want` bytes, and never more than that; at moves on.
// -1 on a read error, else the new fill.
long ReadMore(int fd, off_t& at, std::string& buf, std::size_t got, std::size_t want, FileResult* result) {
  while (got < want) {
    if (got == buf.size()) buf.resize(buf.size() * 2);
    const std::size_t room = std::min(buf.size(), want) - got;
    const ssize_t n = ::pread(fd, buf.data() + got, room, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (result) *result = FileResult::FromErrno(errno);
      return -1;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
    at += n;
  }
  return static_cast<long>(got);
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& out, FileResult* result) {
  struct stat st {};
  Fd fd = OpenRegularFile(path, st, result);
  if (fd.get() < 0) return false;
  // Read straight into the text, with room for a file that grows meanwhile: a second copy
  // of a large settings file would cost as much as the reading.
  out.resize(static_cast<std::size_t>(st.st_size) + 1);
  off_t at = 0;
  const long got = ReadMore(fd.get(), at, out, 0, SIZE_MAX, result);
  if (got < 0) return false;
  out.resize(static_cast<std::size_t>(got));
  return true;
}

bool ReadFileInPieces(int fd, off_t from, off_t to, std::size_t pieceSize,
                      const std::function<std::size_t(std::string_view, bool)>& take, FileResult* result) {
  std::string buf(pieceSize, '\0');
  std::size_t kept = 0;
  for (off_t at = from;;) {
    const std::size_t piece = to < 0 ? pieceSize : static_cast<std::size_t>(std::min<off_t>(to - at, static_cast<off_t>(pieceSize)));
    const long got = ReadMore(fd, at, buf, kept, kept + piece, result);
    if (got < 0) return false;
    const bool end = static_cast<std::size_t>(got) < kept + piece || at == to;
    const std::size_t used = take(std::string_view(buf.data(), static_cast<std::size_t>(got)), end);
    if (used == SIZE_MAX || end) return true;
    kept = static_cast<std::size_t>(got) - used;
    std::memmove(buf.data(), buf.data() + used, kept);
    if (buf.size() < kept + pieceSize) buf.resize(kept + pieceSize);
  }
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

// The name a writer gives its new file beside path, unique among its own: "X" stands for
// the six characters that set it apart.
static std::string TemporaryTemplate(const std::string& path) {
  return ParentFolder(path) + "/" + TemporaryPrefix(path) + std::to_string(::getpid()) + ".XXXXXX";
}

FileResult ReplaceFileAtomically(const std::string& path, std::string_view data, Durability durability) {
  FileReplacement replacement;
  if (FileResult began = replacement.Begin(path); !began) return began;
  if (!replacement.Write(data)) {
    const int error = errno;
    replacement.Abandon();
    return FileResult::FromErrno(error);
  }
  return replacement.Commit(durability);
}

FileResult FileReplacement::Begin(const std::string& path) {
  Abandon();
  struct stat old {};
  const bool replaces = ::stat(path.c_str(), &old) == 0;
  if (!replaces && errno != ENOENT) return FileResult::FromErrno(errno);
  if (replaces) {
    if (const FileResult refused = MayReplace(path, old); !refused) return refused;
  }
  const mode_t mode = replaces ? (old.st_mode & 07777) : DefaultMode();

  // A file without a name first: if the process dies before the commit, nothing of the
  // new content is left in the folder. Filesystems without unnamed files get a temporary
  // name that tells its writer, so that the next writer can clear it away.
  std::string temp;
  Fd fd(::open(ParentFolder(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
  if (fd.get() < 0) {
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return FileResult::FromErrno(errno);
    temp = TemporaryTemplate(path);
    fd = Fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) return FileResult::FromErrno(errno);
  }
  // The owner first: changing it clears set-id bits, which the mode then puts back.
  if (replaces) KeepOwner(fd.get(), old);
  if (::fchmod(fd.get(), mode) != 0) {
    const int error = errno;
    if (!temp.empty()) ::unlink(temp.c_str());
    return FileResult::FromErrno(error);
  }
  path_ = path;
  temp_ = std::move(temp);
  head_.clear();
  replaces_ = replaces;
  written_ = started_ = 0;
  fd_ = fd.release();
  return {};
}

bool FileReplacement::Write(std::string_view data) {
  if (fd_ < 0) {
    errno = EBADF;
    return false;
  }
  if (!WriteAll(fd_, data)) return false;
  if (head_.size() < 4) head_.append(data.substr(0, 4 - head_.size()));
  written_ += data.size();
  // Large contents start on their way to the disk while more is written, so that the
  // flush at the commit finds little left to wait for.
  if (written_ - started_ >= kWritebackStep) {
    ::sync_file_range(fd_, static_cast<off_t>(started_), static_cast<off_t>(written_ - started_), SYNC_FILE_RANGE_WRITE);
    started_ = written_;
  }
  return true;
}

namespace {

// Gives the unnamed file open on fd a temporary name beside path; the name is returned.
std::string NameUnnamedFile(int fd, const std::string& path, int& error) {
  static std::minstd_rand random(static_cast<unsigned>(::getpid()) ^ static_cast<unsigned>(::time(nullptr)));
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = TemporaryTemplate(path);
    for (auto i = name.size() - 6; i < name.size(); ++i) name[i] = kChars[random() % (sizeof kChars - 1)];
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return name;
    if (errno != EEXIST) break;
  }
  error = errno;
  return {};
}

}  // namespace

FileResult FileReplacement::Commit(Durability durability) {
  if (fd_ < 0) return FileResult::FromErrno(EBADF);
  int error = 0;
  const bool program = head_.starts_with("\x7f" "ELF") || head_.starts_with("#!");
  const bool durable = durability == Durability::Durable;
  if (!replaces_ && program && ::fchmod(fd_, ProgramMode()) != 0) error = errno;
  if (!error && durable && ::fsync(fd_) != 0) error = errno;
  // The unnamed file gets a name beside the old one, which the rename then replaces.
  if (!error && temp_.empty()) temp_ = NameUnnamedFile(fd_, path_, error);
  if (::close(std::exchange(fd_, -1)) != 0 && !error) error = errno;
  if (!error && ::rename(temp_.c_str(), path_.c_str()) != 0) error = errno;
  if (error) {
    Abandon();
    return FileResult::FromErrno(error);
  }
  temp_.clear();
  ForgetFolder(ParentFolder(path_));
  if (!durable) return {};
  // The rename itself must reach the disk too, or a crash could bring back the old name.
  Fd dir(::open(ParentFolder(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return {};
}

FileResult FileReplacement::Stage(std::string& temp, std::string& path, struct stat* staged, int* unnamed) {
  if (fd_ < 0) return FileResult::FromErrno(EBADF);
  int error = 0;
  const bool program = head_.starts_with("\x7f" "ELF") || head_.starts_with("#!");
  if (!replaces_ && program && ::fchmod(fd_, ProgramMode()) != 0) error = errno;
  if (!error && staged && ::fstat(fd_, staged) != 0) error = errno;
  if (!error && temp_.empty() && unnamed) {
    *unnamed = std::exchange(fd_, -1);
    path = path_;
    return {};
  }
  if (!error && temp_.empty()) temp_ = NameUnnamedFile(fd_, path_, error);
  if (::close(std::exchange(fd_, -1)) != 0 && !error) error = errno;
  if (error) {
    Abandon();
    return FileResult::FromErrno(error);
  }
  temp = std::exchange(temp_, {});
  path = path_;
  return {};
}

void FileReplacement::Abandon() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

ReplacementBatch::~ReplacementBatch() {
  for (const Staged& s : staged_) {
    if (s.unnamed >= 0) ::close(s.unnamed);
    else ::unlink(s.temp.c_str());
  }
}

namespace {

// How many new files a batch keeps open without a name: a quarter of the process's room
// for open files, so that the copies themselves always find room.
std::size_t UnnamedRoom() {
  static const std::size_t room = [] {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::size_t{64};
    return static_cast<std::size_t>(std::min<rlim_t>(limit.rlim_cur / 4, 1024));
  }();
  return room;
}

}  // namespace

FileResult ReplacementBatch::Add(FileReplacement& replacement, struct stat* staged) {
  Staged s;
  // A new file without a name is kept so until the commit: the target's folder stays as it
  // is meanwhile, and what the process knows of it keeps holding for the next lookups.
  int* unnamed = unnamedHeld_ < UnnamedRoom() ? &s.unnamed : nullptr;
  if (FileResult done = replacement.Stage(s.temp, s.path, staged, unnamed); !done) return done;
  if (s.unnamed >= 0) ++unnamedHeld_;
  staged_.push_back(std::move(s));
  return {};
}

bool ReplacementBatch::Holds(const std::string& path) const {
  const std::string target = WriteTarget(path);
  for (const Staged& s : staged_)
    if (s.path == target) return true;
  return false;
}

namespace {

// Flushes each filesystem that holds one of the folders once.
void SyncFilesystems(const std::vector<std::string>& folders) {
  std::vector<dev_t> done;
  for (const std::string& folder : folders) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) continue;
    if (std::find(done.begin(), done.end(), st.st_dev) != done.end()) continue;
    done.push_back(st.st_dev);
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::syncfs(fd.get());
  }
}

}  // namespace

std::vector<std::size_t> ReplacementBatch::Commit() {
  std::vector<std::string> folders;
  for (const Staged& s : staged_) {
    const std::string folder = ParentFolder(s.path);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  }
  // The contents first, all of them: only then may a rename make one visible.
  SyncFilesystems(folders);
  std::vector<std::size_t> failed;
  for (std::size_t i = 0; i < staged_.size(); ++i) {
    Staged& s = staged_[i];
    // Named only now that its content is on the disk: a crash before leaves no name.
    if (s.unnamed >= 0) {
      int error = 0;
      s.temp = NameUnnamedFile(s.unnamed, s.path, error);
      ::close(std::exchange(s.unnamed, -1));
      if (s.temp.empty()) {
        failed.push_back(i);
        continue;
      }
    }
    if (::rename(s.temp.c_str(), s.path.c_str()) == 0) continue;
    ::unlink(s.temp.c_str());
    failed.push_back(i);
  }
  staged_.clear();
  unnamedHeld_ = 0;
  // The renames must reach the disk too, or a crash could bring back the old names.
  for (const std::string& folder : folders) {
    ForgetFolder(folder);
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
  }
  return failed;
}

}  // namespace w16
