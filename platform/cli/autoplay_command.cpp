// w16 autoplay: starts the program registered for a disc when one appears in a cdrom drive.

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/cli/autoplay_settings.h"
#include "platform/cli/commands.h"
#include "platform/cli/medium_tracker.h"
#include "platform/kernel/code_pages.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/process_start.h"
#include "platform/kernel/w16_root.h"
#include "platform/trace/trace.h"
#include "platform/user/message_box.h"

namespace w16::cli {

namespace {

std::string DriveName(char letter) { return std::string(1, letter) + ":"; }

std::string OwnFolder() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().string();
}

// A question nobody can see would hold up every later disc: without a display or a
// script to answer it, the disc is left alone.
bool SomeoneCanAnswer() {
  const char* ui = std::getenv("W16_UI");
  const bool headless = ui && std::string_view(ui) == "headless";
  const auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
  return set("W16_SCRIPT") || (!headless && (set("DISPLAY") || set("WAYLAND_DISPLAY")));
}

void Report(const DriveConfig& drive, const std::string& label, const char* action, const std::string& command) {
  Trace("autoplay", {TraceField::Text("drive", DriveName(drive.letter)), TraceField::Text("label", label),
                     TraceField::Text("action", action), TraceField::Text("command", command)});
}

void PlayMedium(const DriveConfig& drive) {
  const AutoplaySettings settings = ReadAutoplaySettings();
  const std::string label = DriveLabel(drive);
  if (!settings.enabled) return Report(drive, label, "disabled", settings.command);
  if (settings.ask) {
    if (!SomeoneCanAnswer()) {
      std::fprintf(stderr, "w16 autoplay: no display to ask on; %s left alone\n", DriveName(drive.letter).c_str());
      return Report(drive, label, "unasked", settings.command);
    }
    const std::string disc = label.empty() ? "the disc" : "the disc " + label;
    const std::string question =
        "Start the program registered for " + disc + " in drive " + DriveName(drive.letter) + "?";
    if (MessageBox(HWND(), question, "Autoplay", MB_YESNO | MB_ICONQUESTION) != IDYES)
      return Report(drive, label, "declined", settings.command);
  }
  const std::vector<std::string> argv = AutoplayArgv(settings.command, drive.letter, OwnFolder());
  if (argv.empty() || argv[0].empty()) {
    std::fprintf(stderr, "w16 autoplay: the program of '%s' is neither beside w16 nor on PATH\n",
                 settings.command.c_str());
    return Report(drive, label, "not found", settings.command);
  }
  const StartedProcess started = StartDetached(argv, "");
  if (started.pidfd >= 0) ::close(started.pidfd);
  if (started.pid < 0) {
    std::fprintf(stderr, "w16 autoplay: cannot start %s: %s\n", argv[0].c_str(), std::strerror(started.error));
    return Report(drive, label, "failed", settings.command);
  }
  Report(drive, label, "started", settings.command);
}

// One watcher per root, or every disc would start its program twice.
bool TakeWatcherLock() {
  EnsureW16Root();
  const int fd = ::open((W16Root() + "/autoplay.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // Held until the process ends. A watcher that was just ended may hold it a moment longer
  // (a killed process lets go of its files once it is scheduled to die): give it half a
  // second before saying another one watches.
  for (int tries = 0; tries < 25; ++tries) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    ::usleep(20000);
  }
  return false;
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
  const bool foreground = args.size() == 1 && args[0] == "--foreground";
  if (!args.empty() && !foreground) {
    std::fprintf(stderr, "w16 autoplay: takes only --foreground\n");
    return 2;
  }
  if (!TakeWatcherLock()) {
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
  return Watch();
}

}  // namespace w16::cli
