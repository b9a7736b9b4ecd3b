// The server's side: the sockets of its services, the clients' connections, and the
// callback that answers their connects and executes. One bad client (another user's,
// garbage, a frame too large, a half-closed connection) loses its connection and nothing
// else; the server goes on serving the next.

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/dde/dde_socket.h"
#include "platform/dde/dde_state.h"
#include "platform/dde/service_folder.h"
#include "platform/dde/systemd_library.h"
#include "platform/trace/trace.h"

namespace w16 {

using namespace dde_state;
using dde_wire::Clock;

namespace {

// Room for a burst of installers connecting at once: a full queue makes clients wait.
constexpr int kBacklog = SOMAXCONN;
// Enough for every program of a session at once; past it, the longest-silent conversation
// gives way to the newcomer, so idle connections never lock anyone out.
constexpr std::size_t kMaxConversations = 128;
// A conversation that sends nothing for this long is over, whether or not it said its
// topic: a client waits for each answer, so its next frame comes at once.
constexpr std::chrono::milliseconds kSilence{2000};

void Refuse(const std::string& service, const char* reason) {
  Trace("dde-refused", {TraceField::Text("service", service), TraceField::Text("reason", reason)});
}

// The listening sockets the service manager handed over (LISTEN_FDS), taken once.
std::vector<int>& HandedOver() {
  static std::vector<int> fds = [] {
    std::vector<int> out;
    const int n = Systemd() ? Systemd()->listenFds(0) : 0;
    for (int i = 0; i < n; ++i) out.push_back(SD_LISTEN_FDS_START + i);
    return out;
  }();
  return fds;
}

int TakeHandedOver(const std::string& path) {
  auto& fds = HandedOver();
  for (auto it = fds.begin(); it != fds.end(); ++it) {
    const int fd = *it;
    if (Systemd()->isSocketUnix(fd, SOCK_STREAM, 1, path.c_str(), 0) <= 0) continue;
    fds.erase(it);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
  }
  return -1;
}

// True when a server answers at path (so the name is taken), false for a stale socket.
bool SomeoneListens(const sockaddr_un& address) {
  const int probe = dde_socket::NewSocket();
  const bool live = probe >= 0 && ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (probe >= 0) ::close(probe);
  return live;
}

int BindNew(const std::string& path) {
  sockaddr_un address;
  if (!dde_socket::FillAddress(path, address)) return -1;
  const int fd = dde_socket::NewSocket();
  if (fd < 0) return -1;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // A socket left by a server that died can be reused; a live server keeps its name.
    if (errno != EADDRINUSE || SomeoneListens(address) || ::unlink(path.c_str()) != 0 ||
        ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      ::close(fd);
      return -1;
    }
  }
  if (::listen(fd, kBacklog) != 0) {
    ::unlink(path.c_str());
    ::close(fd);
    return -1;
  }
  return fd;
}

bool Register(DWORD instance, const std::string& service) {
  const std::string path = ServiceSocketPath(service);
  if (path.empty()) return false;
  for (const Listener& l : Get().listeners) {
    if (l.path == path) return false;
  }
  bool owns = false;
  int lock = -1;
  int fd = TakeHandedOver(path);
  if (fd < 0) {
    // Servers started together (two clients finding none at once) must not both take the
    // name: without the lock, one could remove the other's socket as stale before it listens.
    lock = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
      if (lock >= 0) ::close(lock);
      errno = EADDRINUSE;
      return false;
    }
    fd = BindNew(path);
    owns = true;
  }
  if (fd < 0) {
    if (lock >= 0) ::close(lock);
    return false;
  }
  Get().listeners.push_back(Listener{instance, fd, service, path, owns, lock});
  return true;
}

void Unregister(DWORD instance, const std::string* service) {
  std::erase_if(Get().listeners, [&](const Listener& l) {
    if (l.instance != instance || (service && ServiceSocketPath(*service) != l.path)) return false;
    if (l.ownsPath) ::unlink(l.path.c_str());
    ::close(l.fd);
    if (l.lockFd >= 0) ::close(l.lockFd);
    return true;
  });
}

HDDEDATA Call(DWORD instance, UINT type, HCONV conv, std::string_view hsz1Text, std::string_view hsz2Text,
              HDDEDATA data) {
  Instance* inst = FindInstance(instance);
  if (!inst) return nullptr;
  const HSZ hsz1 = DdeCreateStringHandle(instance, hsz1Text, CP_WINANSI);
  const HSZ hsz2 = hsz2Text.empty() ? nullptr : DdeCreateStringHandle(instance, hsz2Text, CP_WINANSI);
  const HDDEDATA result = inst->callback(type, 0, conv, hsz1, hsz2, data, 0, 0);
  DdeFreeStringHandle(instance, hsz1);
  if (hsz2) DdeFreeStringHandle(instance, hsz2);
  return result;
}

// Makes room for a newcomer by ending the conversation that has been silent longest.
void EndLongestSilent();

void Accept(const Listener& listener) {
  const int fd = ::accept4(listener.fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) return;
  pid_t peer = 0;
  if (!dde_socket::PeerIsOwnUser(fd, &peer)) {
    Refuse(listener.service, "peer of another user");
    ::close(fd);
    return;
  }
  if (Get().open.size() >= kMaxConversations) EndLongestSilent();
  Conversation c{listener.instance, fd, true, false, listener.service, {}, {}};
  c.lastHeard = Clock::now();
  c.peer = static_cast<DWORD>(peer);
  AddConversation(std::move(c));
}

// Sent without waiting: a client reads each answer before its next execute, so room in
// its socket is always there; a client whose answers pile up unread is dropped rather
// than allowed to hold up the others.
void Answer(Conversation& c, WORD flags) {
  const std::string bytes = dde_wire::EncodeAnswer(flags);
  ssize_t n;
  do {
    n = ::send(c.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  } while (n < 0 && errno == EINTR);
  if (n != static_cast<ssize_t>(bytes.size())) {
    if (n >= 0 || errno == EAGAIN || errno == EWOULDBLOCK) Refuse(c.service, "answers not read");
    c.closing = true;
  }
}

// Handles one frame; false when the conversation is to end.
bool Handle(HCONV conv, Conversation& c, const dde_wire::Frame& frame) {
  if (frame.kind == dde_wire::Kind::Connect && !c.connected) {
    c.topic = frame.payload;
    c.connected = Call(c.instance, XTYP_CONNECT, nullptr, c.topic, c.service, nullptr) != nullptr;
    if (!c.connected) Refuse(c.service, "topic refused");
    Answer(c, c.connected ? DDE_FACK : DDE_FNOTPROCESSED);
    return c.connected;
  }
  if (frame.kind == dde_wire::Kind::Execute && c.connected) {
    const DWORD instance = c.instance;
    const HDDEDATA data = DdeCreateDataHandle(instance, frame.payload.data(), static_cast<DWORD>(frame.payload.size()),
                                              0, nullptr, 0, 0);
    const auto flags = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(
        Call(instance, XTYP_EXECUTE, conv, c.topic, {}, data)));
    DdeFreeDataHandle(data);
    // The callback may have ended the instance, and this conversation with it.
    Conversation* still = FindConversation(conv);
    if (!still) return false;
    Answer(*still, flags & (DDE_FACK | DDE_FBUSY));
    return true;
  }
  Refuse(c.service, "frame out of order");
  return false;
}

// Reads what the client sent, unless a whole frame of it is already waiting.
void Read(Conversation& c) {
  if (c.reader.Ready()) return;
  char buf[16 * 1024];
  const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (n <= 0) {
    c.closing = true;
    return;
  }
  c.lastHeard = Clock::now();
  c.reader.Add(std::string_view(buf, static_cast<std::size_t>(n)));
}

// Handles at most one frame of the conversation: clients take turns, so one that sends a
// stream of executes delays another by one execute at most.
void HandleOne(HCONV conv) {
  Conversation* c = FindConversation(conv);
  dde_wire::Frame frame;
  const auto status = c->reader.Take(frame);
  if (status == dde_wire::FrameReader::Status::NeedMore) return;
  if (status == dde_wire::FrameReader::Status::Bad) {
    Refuse(c->service, "malformed or oversized frame");
    Answer(*c, DDE_FNOTPROCESSED);
    c->closing = true;
    return;
  }
  const bool goOn = Handle(conv, *c, frame);
  c = FindConversation(conv);
  if (c && !goOn) c->closing = true;
}

void End(HCONV conv) {
  Conversation* c = FindConversation(conv);
  if (!c) return;
  const bool wasConnected = c->connected;
  const DWORD instance = c->instance;
  const std::string topic = c->topic;
  CloseConversation(conv);
  if (wasConnected) Call(instance, XTYP_DISCONNECT, conv, topic, {}, nullptr);
}

void EndLongestSilent() {
  HCONV oldest = nullptr;
  Clock::time_point heard = Clock::time_point::max();
  for (const HCONV conv : Get().open) {
    const Conversation* c = FindConversation(conv);
    if (c->server && c->lastHeard < heard) {
      heard = c->lastHeard;
      oldest = conv;
    }
  }
  if (!oldest) return;
  Refuse(FindConversation(oldest)->service, "too many conversations: the longest silent one ended");
  End(oldest);
}

}  // namespace

HDDEDATA DdeNameService(DWORD instance, HSZ service, HSZ, UINT command) {
  const Instance* inst = FindInstance(instance);
  if (!inst) return nullptr;
  const std::string* name = service ? StringOf(instance, service) : nullptr;
  if (service && !name) return nullptr;
  const HDDEDATA done = reinterpret_cast<HDDEDATA>(std::uintptr_t{1});
  if (command & DNS_UNREGISTER) {
    Unregister(instance, name);
    return done;
  }
  // A client-only instance refuses every server transaction, so it cannot serve.
  if (!(command & DNS_REGISTER) || !name || (inst->commands & CBF_FAIL_ALLSVRXACTIONS) == CBF_FAIL_ALLSVRXACTIONS)
    return nullptr;
  return Register(instance, *name) ? done : nullptr;
}

bool DdeServeEvents(DWORD instance, int timeoutMs, const sigset_t* waitMask) {
  State& s = Get();
  std::vector<pollfd> fds;
  std::vector<HCONV> convs;
  std::vector<Listener> listeners;
  for (const Listener& l : s.listeners) {
    if (l.instance != instance) continue;
    listeners.push_back(l);
    fds.push_back({l.fd, POLLIN, 0});
  }
  if (listeners.empty()) return false;
  const Clock::time_point now = Clock::now();
  int wait = timeoutMs;
  for (const HCONV conv : s.open) {
    const Conversation* c = FindConversation(conv);
    if (!c->server || c->instance != instance || c->fd < 0) continue;
    convs.push_back(conv);
    fds.push_back({c->fd, POLLIN, 0});
    // Wake in time to end a silent client, or at once for a frame already read.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(c->lastHeard + kSilence - now);
    const int leftMs = c->reader.Ready() || left.count() < 0 ? 0 : static_cast<int>(left.count()) + 1;
    if (wait < 0 || leftMs < wait) wait = leftMs;
  }
  timespec limit{wait / 1000, (wait % 1000) * 1'000'000L};
  if (::ppoll(fds.data(), fds.size(), wait < 0 ? nullptr : &limit, waitMask) < 0 && errno != EINTR) return false;
  for (std::size_t i = 0; i < listeners.size(); ++i) {
    if (fds[i].revents & POLLIN) Accept(listeners[i]);
  }
  for (std::size_t i = 0; i < convs.size(); ++i) {
    Conversation* c = FindConversation(convs[i]);
    if (!c) continue;  // made room for a newcomer
    if (fds[listeners.size() + i].revents & (POLLIN | POLLHUP | POLLERR)) Read(*c);
    if (!c->closing) HandleOne(convs[i]);
    c = FindConversation(convs[i]);
    if (!c) continue;
    if (!c->closing && !c->reader.Ready() && Clock::now() - c->lastHeard >= kSilence) {
      Refuse(c->service, "silent too long");
      c->closing = true;
    }
    if (c->closing) End(convs[i]);
  }
  return true;
}

DWORD DdeClientProcess(HCONV conv) {
  const Conversation* c = FindConversation(conv);
  return c && c->server ? c->peer : 0;
}

std::string DdeServiceSocketPath(std::string_view service) { return ServiceSocketPath(service); }

}  // namespace w16
