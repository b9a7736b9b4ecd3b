// w16 autoplay: starts the program registered for a disc when one appears in a cdrom drive.

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/cli/autoplay_action.h"
#include "platform/cli/commands.h"
#include "platform/cli/medium_tracker.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/process_start.h"
#include "platform/kernel/w16_root.h"
#include "platform/trace/trace.h"

namespace w16::cli {

namespace {

std::string DriveName(char letter) { return std::string(1, letter) + ":"; }

// One watcher per root, or every disc would start its program twice.
// The descriptor of the lock, held until the process ends; -1 when another watcher has it.
int TakeWatcherLock() {
  EnsureW16Root();
  const int fd = ::open(AutoplayLockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  // A watcher that was just ended may hold the lock a moment longer (a killed process lets
  // go of its files once it is scheduled to die): give it half a second before saying
  // another one watches.
  for (int tries = 0; tries < 25; ++tries) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    ::usleep(20000);
  }
  ::close(fd);
  return -1;
}

// The lock file names the watching process, for --status and --stop.
void NoteWatcher(int lock) {
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(lock, 0) != 0 || ::pwrite(lock, pid.data(), pid.size(), 0) < 0) {
    // Watching works without the note; only --status and --stop lack the process number.
  }
}

// The watching process, when one runs for the root.
pid_t WatcherPid() {
  if (!AutoplayWatcherRuns()) return 0;
  std::FILE* f = std::fopen(AutoplayLockPath().c_str(), "re");
  if (f == nullptr) return 0;
  long pid = 0;
  if (std::fscanf(f, "%ld", &pid) != 1) pid = 0;
  std::fclose(f);
  return static_cast<pid_t>(pid);
}

int Status() {
  if (const pid_t pid = WatcherPid()) {
    std::printf("w16 autoplay: watching for %s (process %d)\n", W16Root().c_str(), static_cast<int>(pid));
    return 0;
  }
  std::printf("w16 autoplay: not watching for %s\n", W16Root().c_str());
  return 1;
}

int Stop() {
  const pid_t pid = WatcherPid();
  if (pid <= 0) {
    std::printf("w16 autoplay: was not watching for %s\n", W16Root().c_str());
    return 0;
  }
  const int handle = OpenProcessHandle(pid);
  if (handle < 0 || ::kill(pid, SIGTERM) != 0) {
    std::fprintf(stderr, "w16 autoplay: cannot stop process %d: %s\n", static_cast<int>(pid), std::strerror(errno));
    if (handle >= 0) ::close(handle);
    return 1;
  }
  pollfd ended{handle, POLLIN, 0};
  const bool gone = ::poll(&ended, 1, 5000) > 0;
  ::close(handle);
  if (!gone) {
    std::fprintf(stderr, "w16 autoplay: process %d did not end\n", static_cast<int>(pid));
    return 1;
  }
  std::printf("w16 autoplay: stopped watching for %s\n", W16Root().c_str());
  return 0;
}

std::string CdromDrives(const std::vector<DriveConfig>& map) {
  std::string drives;
  for (const DriveConfig& d : map) {
    if (d.kind == DriveKind::Cdrom) drives += (drives.empty() ? "" : " ") + DriveName(d.letter);
  }
  return drives;
}

void DrainEvents(int fd) {
  char buffer[4096];
  while (::read(fd, buffer, sizeof buffer) > 0) {
  }
}

// Sleeps until the mount table or the drive map changes; no polling loop.
int Watch() {
  const int mountinfo = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
  if (mountinfo < 0) {
    std::fprintf(stderr, "w16 autoplay: cannot watch the mount table: %s\n", std::strerror(errno));
    return 1;
  }
  // w16.ini holds the drive map, inserted.ini the images w16 put into drives; both are
  // replaced by rename, which a watch on the folder sees.
  const int changes = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (changes >= 0)
    ::inotify_add_watch(changes, W16Root().c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE);

  MediumTracker tracker(ReadMounts());
  Trace("autoplay-watch", {TraceField::Text("drives", CdromDrives(LoadDriveMap()))});
  for (;;) {
    pollfd fds[2] = {{mountinfo, POLLPRI, 0}, {changes, POLLIN, 0}};
    if (::poll(fds, changes >= 0 ? 2 : 1, -1) < 0 && errno != EINTR) {
      std::fprintf(stderr, "w16 autoplay: %s\n", std::strerror(errno));
      return 1;
    }
    if (fds[1].revents & POLLIN) DrainEvents(changes);
    for (const DriveConfig& drive : tracker.Update(ReadMounts(), LoadDriveMap())) PlayMedium(drive);
  }
}

}  // namespace

int RunAutoplay(const Args& args) {
  if (args.size() == 1 && args[0] == "--status") return Status();
  if (args.size() == 1 && args[0] == "--stop") return Stop();
  const bool foreground = args.size() == 1 && args[0] == "--foreground";
  if (!args.empty() && !foreground) {
    std::fprintf(stderr, "w16 autoplay: takes only --foreground, --status or --stop\n");
    return 2;
  }
  const int lock = TakeWatcherLock();
  if (lock < 0) {
    std::fprintf(stderr, "w16 autoplay: already watching for %s\n", W16Root().c_str());
    return 1;
  }
  if (!foreground) {
    // Started at login: hand the session its prompt back and go on alone.
    const pid_t child = ::fork();
    if (child < 0) {
      std::fprintf(stderr, "w16 autoplay: %s\n", std::strerror(errno));
      return 1;
    }
    if (child > 0) return 0;
    ::setsid();
  }
  NoteWatcher(lock);
  return Watch();
}

}  // namespace w16::cli
