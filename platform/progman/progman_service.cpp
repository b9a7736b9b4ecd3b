#include "platform/progman/progman_service.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dde/ddeml.h"
#include "platform/dde/service_folder.h"
#include "platform/progman/command_language.h"
#include "platform/progman/group_files.h"
#include "platform/progman/item_command.h"
#include "platform/progman/menu_entries.h"
#include "platform/trace/trace.h"

namespace w16::progman {

namespace {

constexpr char kProgman[] = "PROGMAN";
// A session of a client that never said ExitProgman (it crashed, or its process ended) is
// forgotten when the process is gone, or after this long without a command.
constexpr std::chrono::minutes kSessionLife{10};

// The group file argument is kept as a bare name: a path there names nothing on this host.
std::string BareName(std::string_view file) {
  const std::size_t cut = file.find_last_of("\\/:");
  return std::string(cut == std::string_view::npos ? file : file.substr(cut + 1));
}

// The first reason an execute could not be done entirely is the one reported.
void Fail(std::string& failure, const char* reason) {
  if (failure.empty()) failure = reason;
}

bool ProcessGone(DWORD pid) { return pid != 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

}  // namespace

std::map<std::string, ProgramGroup>& ProgmanState::Groups() {
  if (!loaded_) {
    loaded_ = true;
    const std::vector<ProgramGroup> all = LoadGroups();
    RealiseIfOutdated(all);
    for (const ProgramGroup& group : all) groups_.emplace(TitleKey(group.title), group);
  }
  return groups_;
}

ProgramGroup* ProgmanState::Find(std::string_view title) {
  auto& groups = Groups();
  const auto it = groups.find(TitleKey(title));
  return it == groups.end() ? nullptr : &it->second;
}

// The groups without their items: what the menu file needs.
std::vector<ProgramGroup> ProgmanState::All() const {
  std::vector<ProgramGroup> all;
  for (const auto& [key, group] : groups_) all.push_back(ProgramGroup{group.title, group.groupFile, {}});
  return all;
}

std::optional<std::string> ProgmanState::ActiveGroup(DWORD client) const {
  const auto it = sessions_.find(client);
  return it == sessions_.end() ? std::nullopt : it->second.active;
}

void ProgmanState::ForgetGoneClients() {
  const Clock::time_point now = Clock::now();
  std::erase_if(sessions_, [&](const auto& entry) {
    return ProcessGone(entry.first) || now - entry.second.lastUse > kSessionLife;
  });
}

WORD ProgmanState::Execute(std::string_view data, DWORD client) {
  const ParseResult parsed = ParseCommands(data);
  std::string failure = parsed.error;
  if (!sessions_.contains(client)) ForgetGoneClients();
  Session& session = sessions_[client];
  session.lastUse = Clock::now();
  bool ended = false;
  // A text that parses is carried out whole: a command that cannot be done (a group that
  // does not exist) is reported in the answer but does not stop the ones after it. Each
  // command writes what it changes and nothing else: the group's file, and the one menu
  // file that shows the change.
  for (const Command& c : parsed.commands) {
    const std::string& first = c.args.empty() ? std::string() : c.args[0];
    switch (c.op) {
      case Op::CreateGroup: {
        ProgramGroup* existing = Find(first);
        ProgramGroup group = existing ? *existing : ProgramGroup{first, {}, {}};
        if (c.args.size() > 1) group.groupFile = BareName(c.args[1]);
        const bool changed = !existing || existing->groupFile != group.groupFile;
        if ((changed && !SaveGroup(group)) || !WriteGroupFolder(group)) {
          Fail(failure, "cannot write the group");
          break;
        }
        Groups()[TitleKey(group.title)] = group;
        if (!existing && !WriteMenu(All())) Fail(failure, "cannot write the menu");
        session.active = group.title;
        break;
      }
      case Op::ShowGroup:
        if (const ProgramGroup* group = Find(first)) {
          session.active = group->title;
        } else {
          Fail(failure, "no such group");
        }
        break;
      case Op::AddItem: {
        ProgramGroup* group = session.active ? Find(*session.active) : nullptr;
        if (!group) {
          Fail(failure, "no active group");
          break;
        }
        ProgramItem item{c.args.size() > 1 ? c.args[1] : std::string(), first,
                         c.args.size() > 2 ? c.args[2] : std::string(), c.number, {}, {}};
        ResolveItemProgram(item);
        ProgramGroup updated = *group;
        // Adding an item again replaces it, so running an installation twice adds nothing.
        std::erase_if(updated.items, [&](const ProgramItem& old) { return SameTitle(old.name, item.name); });
        updated.items.push_back(item);
        if (!SaveGroup(updated)) {
          Fail(failure, "cannot write the group");
          break;
        }
        *group = std::move(updated);
        if (!WriteItemEntry(*group, item)) Fail(failure, "cannot write the menu entry");
        break;
      }
      case Op::DeleteGroup: {
        const ProgramGroup* group = Find(first);
        if (!group || !RemoveGroupFile(first)) {
          Fail(failure, "no such group");
          break;
        }
        const std::string title = group->title;
        Groups().erase(TitleKey(title));
        RemoveGroupMenu(title);
        if (!WriteMenu(All())) Fail(failure, "cannot write the menu");
        if (session.active && SameTitle(*session.active, title)) session.active.reset();
        break;
      }
      case Op::DeleteItem: {
        ProgramGroup* group = session.active ? Find(*session.active) : nullptr;
        ProgramGroup updated = group ? *group : ProgramGroup{};
        if (!group || std::erase_if(updated.items, [&](const ProgramItem& i) { return SameTitle(i.name, first); }) == 0) {
          Fail(failure, "no such item in the active group");
          break;
        }
        if (!SaveGroup(updated)) {
          Fail(failure, "cannot write the group");
          break;
        }
        *group = std::move(updated);
        RemoveItemEntry(group->title, first);
        break;
      }
      // Ends this client's session only: the service goes on for the others.
      case Op::ExitProgman: ended = true; break;
    }
  }
  if (ended) sessions_.erase(client);
  Trace("progman-execute", {TraceField::Text("data", data), TraceField::Number("ok", failure.empty()),
                            TraceField::Text("reason", failure), TraceField::Number("client", client)});
  return failure.empty() ? DDE_FACK : DDE_FNOTPROCESSED;
}

namespace {

using Clock = std::chrono::steady_clock;

ProgmanState* gState = nullptr;
DWORD gInstance = 0;
int gOpen = 0;                // conversations open now
Clock::time_point gLastSeen;  // when a client last came, sent or went

HDDEDATA Callback(UINT type, UINT, HCONV conv, HSZ topic, HSZ, HDDEDATA data, DWORD, DWORD) {
  gLastSeen = Clock::now();
  if (type == XTYP_CONNECT) {
    // The socket settled the service name; of the topics, PROGMAN is the one served.
    const bool ours = SameTitle(DdeQueryString(gInstance, topic, 256, CP_WINANSI), kProgman);
    if (ours) ++gOpen;
    return ours ? reinterpret_cast<HDDEDATA>(std::uintptr_t{1}) : nullptr;
  }
  if (type == XTYP_DISCONNECT) {
    --gOpen;
    return nullptr;
  }
  if (type != XTYP_EXECUTE || !gState) return nullptr;
  const WORD flags = gState->Execute(DdeGetData(data, kDataIsHandle, 0), DdeClientProcess(conv));
  return reinterpret_cast<HDDEDATA>(std::uintptr_t{flags});
}

volatile std::sig_atomic_t gStop = 0;
void OnStop(int) { gStop = 1; }

// Stopping (the service manager's SIGTERM, Ctrl+C) ends the service like its idle time:
// the socket is removed and the next client starts a new one. The stop signals stay blocked
// except while waiting for clients, so one that comes between the check and the wait still
// ends the wait; the mask to wait under is returned.
sigset_t CatchStop() {
  struct sigaction action {};
  action.sa_handler = OnStop;  // no SA_RESTART: the wait for clients returns at once
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
  sigset_t stops, waiting;
  ::sigemptyset(&stops);
  ::sigaddset(&stops, SIGTERM);
  ::sigaddset(&stops, SIGINT);
  ::sigprocmask(SIG_BLOCK, &stops, &waiting);
  ::sigdelset(&waiting, SIGTERM);
  ::sigdelset(&waiting, SIGINT);
  return waiting;
}

// How long a service started on demand waits for the next client before it ends.
std::chrono::milliseconds IdleTime() {
  const char* value = std::getenv("W16_PROGMAN_IDLE_MS");
  char* end = nullptr;
  const long ms = value && *value ? std::strtol(value, &end, 10) : -1;
  return std::chrono::milliseconds(ms > 0 && end && *end == '\0' ? ms : 60'000);
}

// The same socket file as when the service began: one removed with its runtime folder, or
// taken over, leaves nobody to find this service.
bool SameSocket(const std::string& path, const struct stat& first) {
  struct stat now {};
  return ::stat(path.c_str(), &now) == 0 && now.st_ino == first.st_ino && now.st_dev == first.st_dev;
}

// A service that outlives its starter must not hold the starter's terminal or pipes.
void LeaveStarterOutput() {
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null < 0) return;
  for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
  ::close(null);
}

// Says why the service cannot start: the folder and its fault, another server, or the
// socket's own error.
void ReportCannotServe(int error) {
  std::string problem;
  const std::string path = ServiceSocketPath(kProgman, &problem);
  if (path.empty()) {
    std::fprintf(stderr, "w16 progman: cannot make the service folder: %s\n", problem.c_str());
  } else if (error == EADDRINUSE || error == 0) {
    std::fprintf(stderr, "w16 progman: cannot serve PROGMAN: another server serves it for this root at %s\n",
                 path.c_str());
  } else {
    std::fprintf(stderr, "w16 progman: cannot serve PROGMAN at %s: %s\n", path.c_str(), std::strerror(error));
  }
}

}  // namespace

int RunProgmanService(bool idleExit) {
  ProgmanState state;
  gState = &state;
  gOpen = 0;
  if (DdeInitialize(&gInstance, Callback, 0, 0) != DMLERR_NO_ERROR) return 1;
  const HSZ service = DdeCreateStringHandle(gInstance, kProgman, CP_WINANSI);
  errno = 0;
  if (!DdeNameService(gInstance, service, nullptr, DNS_REGISTER)) {
    ReportCannotServe(errno);
    DdeUninitialize(gInstance);
    return 1;
  }
  const std::string socket = DdeServiceSocketPath(kProgman);
  struct stat first {};
  ::stat(socket.c_str(), &first);
  if (idleExit) LeaveStarterOutput();
  const auto idle = IdleTime();
  gLastSeen = Clock::now();
  gStop = 0;
  const sigset_t waitMask = CatchStop();
  while (!gStop) {
    int wait = -1;
    if (idleExit && gOpen <= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(gLastSeen + idle - Clock::now());
      if (left.count() <= 0 || !SameSocket(socket, first)) break;
      wait = static_cast<int>(std::min<long long>(left.count() + 1, 5000));
    }
    if (!DdeServeEvents(gInstance, wait, &waitMask)) break;
  }
  Trace("progman-end", {TraceField::Number("sessions", static_cast<std::int64_t>(state.Sessions()))});
  DdeFreeStringHandle(gInstance, service);
  DdeUninitialize(gInstance);
  gState = nullptr;
  return 0;
}

}  // namespace w16::progman
