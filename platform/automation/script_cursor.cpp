/*
 * Keeps the place reached in a script in a small file that cooperating processes share. Open
 * either joins the file named by W16_SCRIPT_POS or creates one and puts its name into the
 * environment, where child processes inherit it. Each step is a Lock, which waits for the
 * exclusive lock and reads the position, then an Unlock, which can write it back and lets the next
 * process in.
 */
#include "platform/automation/script_cursor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace w16 {

namespace {

constexpr char kPrefix[] = "/script-";
constexpr char kSuffix[] = ".pos";

std::string CursorFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && *runtime ? std::string(runtime) + "/w16" : std::string("/tmp");
}

std::string NewCursorPath() {
  const std::string folder = CursorFolder();
  ::mkdir(folder.c_str(), 0700);
  return folder + kPrefix + std::to_string(::getpid()) + "-" + std::to_string(SharedClockMs()) + kSuffix;
}

// A position file this layer made: in its folder, named script-PID-MS.pos.
bool MadeHere(const std::string& path) {
  const std::string start = CursorFolder() + kPrefix;
  // The strict comparison asks for at least one character between prefix and suffix:
  // /tmp/script-1-2.pos passes, /tmp/script-.pos does not.
  return path.size() > start.size() + 4 && path.compare(0, start.size(), start) == 0 &&
         path.find('/', start.size()) == std::string::npos &&
         path.compare(path.size() - 4, 4, kSuffix) == 0;
}

}  // namespace

std::int64_t SharedClockMs() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

ScriptCursor ScriptCursor::Open() {
  const char* named = std::getenv("W16_SCRIPT_POS");
  if (named && *named) {
    ScriptCursor cursor(::open(named, O_RDWR | O_CLOEXEC), named);
    // A missing file whose name fits this layer's pattern counts as removed by RemoveWhenDone, so
    // the script is over; other failures just leave the cursor invalid.
    cursor.finished_ = !cursor.Valid() && errno == ENOENT && MadeHere(named);
    return cursor;
  }
  const std::string path = NewCursorPath();
  ScriptCursor cursor(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600), path);
  if (cursor.Valid()) {
    ::setenv("W16_SCRIPT_POS", path.c_str(), 1);
    ScriptPosition start;
    start.lineSinceMs = SharedClockMs();
    cursor.Lock();
    cursor.Unlock(start, true);
  }
  return cursor;
}

ScriptCursor::~ScriptCursor() {
  if (fd_ >= 0) ::close(fd_);
}

ScriptCursor::ScriptCursor(ScriptCursor&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), finished_(other.finished_) {
  // Without this, both objects would close the same descriptor.
  other.fd_ = -1;
}

void ScriptCursor::RemoveWhenDone() {
  if (fd_ >= 0 && MadeHere(path_)) ::unlink(path_.c_str());
}

ScriptPosition ScriptCursor::Lock() {
  ScriptPosition pos;
  if (fd_ < 0) return pos;
  ::flock(fd_, LOCK_EX);
  char buf[128] = {};
  const ssize_t n = ::pread(fd_, buf, sizeof buf - 1, 0);
  long long line = 0, since = 0, notBefore = 0;
  int owner = 0;
  // Three numbers are enough; a missing owner stays 0, and an empty or unreadable record gives the
  // default position.
  if (n > 0 && std::sscanf(buf, "%lld %lld %lld %d", &line, &since, &notBefore, &owner) >= 3) {
    pos.line = static_cast<std::size_t>(line < 0 ? 0 : line);
    pos.lineSinceMs = since;
    pos.notBeforeMs = notBefore;
    pos.owner = owner;
  }
  return pos;
}

void ScriptCursor::Unlock(const ScriptPosition& pos, bool write) {
  if (fd_ < 0) return;
  if (write) {
    char buf[128];
    const int n = std::snprintf(buf, sizeof buf, "%zu %lld %lld %d\n", pos.line, static_cast<long long>(pos.lineSinceMs),
                                static_cast<long long>(pos.notBeforeMs), pos.owner);
    // Emptying the file first leaves no tail of a longer earlier record.
    if (::ftruncate(fd_, 0) == 0) [[maybe_unused]] auto w = ::pwrite(fd_, buf, static_cast<std::size_t>(n), 0);
  }
  ::flock(fd_, LOCK_UN);
}

}  // namespace w16
