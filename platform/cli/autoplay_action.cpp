#include "platform/cli/autoplay_action.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/cli/autoplay_settings.h"
#include "platform/cli/bring_forward.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/find_file.h"
#include "platform/kernel/inserted_discs.h"
#include "platform/kernel/process_start.h"
#include "platform/kernel/program_processes.h"
#include "platform/kernel/unique_fd.h"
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

// The command's words for the drive, its program looked up beside w16 and on PATH.
std::vector<std::string> AutoplayArgvQuiet(const std::string& command, char letter) {
  return AutoplayArgv(command, letter, OwnFolder());
}

// A question nobody can see would hold up every later disc: without a display or a
// script to answer it, the disc is left alone.
bool SomeoneCanAnswer() {
  const char* ui = std::getenv("W16_UI");
  const bool headless = ui && std::string_view(ui) == "headless";
  const auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
  return set("W16_SCRIPT") || (!headless && (set("DISPLAY") || set("WAYLAND_DISPLAY")));
}

// The command's program as a person knows it: "tuvo", not its path.
std::string ProgramName(const std::string& command) {
  const std::vector<std::string> words = AutoplayArgv(command, 'D', "");
  const std::string first = words.empty() ? command : words[0].empty() ? command.substr(0, command.find(' ')) : words[0];
  return std::filesystem::path(first).filename().string();
}

// What decides a process's root, from its environment: W16_ROOT, else XDG_DATA_HOME, else
// HOME. Processes of different roots never meet.
std::string RootSource(const std::function<std::string(const char*)>& variable) {
  for (const char* name : {"W16_ROOT", "XDG_DATA_HOME", "HOME"}) {
    if (const std::string value = variable(name); !value.empty()) return std::string(name) + "=" + value;
  }
  return {};
}

std::string OwnRootSource() {
  return RootSource([](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value ? value : "");
  });
}

std::string RootSourceOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
  std::vector<std::string> entries;
  for (std::string entry; std::getline(in, entry, '\0');) entries.push_back(entry);
  return RootSource([&](const char* name) {
    const std::string prefix = std::string(name) + "=";
    for (const std::string& e : entries) {
      if (e.starts_with(prefix)) return e.substr(prefix.size());
    }
    return std::string();
  });
}

// Whether the command already runs with the same arguments (for the same drive and root): a tuvo
// still waiting at its "No disc" box, or still running the disc's program. A second one
// would start the disc's program a second time on top of the first. The process, or 0.
pid_t AlreadyRunning(const std::vector<std::string>& argv) {
  FileId program;
  if (argv.empty() || !FileIdOf(argv[0], program)) return 0;
  for (const pid_t pid : ProgramProcesses(program)) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    std::vector<std::string> words;
    for (std::string word; std::getline(in, word, '\0');) words.push_back(word);
    if (words.size() == argv.size() && std::equal(argv.begin() + 1, argv.end(), words.begin() + 1) &&
        RootSourceOf(pid) == OwnRootSource())
      return pid;
  }
  return 0;
}

enum class Answer { Yes, No, Unasked };

// The question is asked by a child of its own: a display that cannot be reached ends the
// process that tried it, and the watcher must go on to the next disc. Each question also
// meets the display as it is at that moment.
Answer Ask(const std::string& question) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return Answer::Unasked;
  if (child == 0) ::_exit(MessageBox(HWND(), question, "Autoplay", MB_YESNO | MB_ICONQUESTION) == IDYES ? 0 : 10);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status)) return Answer::Unasked;
  if (WEXITSTATUS(status) == 0) return Answer::Yes;
  return WEXITSTATUS(status) == 10 ? Answer::No : Answer::Unasked;
}

void Report(const DriveConfig& drive, const std::string& label, const char* action, const std::string& command) {
  Trace("autoplay", {TraceField::Text("drive", DriveName(drive.letter)), TraceField::Text("label", label),
                     TraceField::Text("action", action), TraceField::Text("command", command)});
}

}  // namespace

std::vector<std::string> AutoplayCommandFor(char letter) {
  const AutoplaySettings settings = ReadAutoplaySettings();
  std::vector<std::string> argv = AutoplayArgvQuiet(settings.command, letter);
  if (argv.empty() || argv[0].empty()) {
    std::fprintf(stderr, "w16: the program of the autoplay command '%s' is neither beside w16 nor on PATH\n",
                 settings.command.c_str());
    return {};
  }
  return argv;
}

void PlayMedium(const DriveConfig& drive) {
  const AutoplaySettings settings = ReadAutoplaySettings();
  // The label as tuvo knows the disc by it (and w16 drives shows it): in 8.3 form.
  const std::string label = LabelAs83(DriveLabel(drive));
  if (!settings.enabled) return Report(drive, label, "disabled", settings.command);
  // An image opened with `w16 insert --run` has its program started by that command.
  if (const auto disc = FindInsertedDisc(drive.letter); disc && disc->runner > 0 && ::kill(disc->runner, 0) == 0)
    return Report(drive, label, "opened", settings.command);
  const std::vector<std::string> command = AutoplayArgvQuiet(settings.command, drive.letter);
  if (const pid_t running = AlreadyRunning(command)) {
    Report(drive, label, "running", settings.command);
    // The user asked for the disc: the program that already has it comes to the front.
    return Trace("autoplay-forward", {TraceField::Number("pid", running), TraceField::Text("result", BringForward(running))});
  }
  if (settings.ask) {
    const std::string disc = label.empty() ? "the disc" : "the disc " + label;
    const bool answerable = SomeoneCanAnswer();
    // w16 cannot know whether the disc is registered with the program; it names the
    // program, not what the program will do.
    const Answer answer = answerable ? Ask("Start " + ProgramName(settings.command) + " for " + disc + " in drive " +
                                           DriveName(drive.letter) + "?")
                                     : Answer::Unasked;
    if (answer == Answer::No) return Report(drive, label, "declined", settings.command);
    if (answer == Answer::Unasked) {
      std::fprintf(stderr, "w16 autoplay: %s; %s left alone\n",
                   answerable ? "the display cannot be reached" : "no display to ask on", DriveName(drive.letter).c_str());
      return Report(drive, label, "unasked", settings.command);
    }
  }
  const std::vector<std::string> argv = AutoplayCommandFor(drive.letter);
  if (argv.empty()) return Report(drive, label, "not found", settings.command);
  const StartedProcess started = StartDetached(argv, "");
  if (started.pidfd >= 0) ::close(started.pidfd);
  if (started.pid < 0) {
    std::fprintf(stderr, "w16 autoplay: cannot start %s: %s\n", argv[0].c_str(), std::strerror(started.error));
    return Report(drive, label, "failed", settings.command);
  }
  Report(drive, label, "started", settings.command);
}

std::string AutoplayLockPath() { return W16Root() + "/autoplay.lock"; }

bool AutoplayWatcherRuns() {
  const Fd fd(::open(AutoplayLockPath().c_str(), O_RDONLY | O_CLOEXEC));
  return fd.get() >= 0 && ::flock(fd.get(), LOCK_SH | LOCK_NB) != 0;
}

}  // namespace w16::cli
