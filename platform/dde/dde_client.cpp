// The client's side: conversations opened on a service's socket and execute transactions.
// Every wait is bounded, so a server that is absent, dead, stuck or slow costs a client at
// most the time-out.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/dde/dde_socket.h"
#include "platform/dde/dde_state.h"
#include "platform/dde/service_folder.h"
#include "platform/dde/service_starter.h"
#include "platform/trace/trace.h"

namespace w16 {

using namespace dde_state;
using dde_wire::Clock;

namespace {

// The platform's default time-out of a synchronous transaction; a connect waits as long.
constexpr std::chrono::milliseconds kConnectTimeout{1000};
// How long to wait before trying again when the server's queue of new connections is full.
constexpr std::chrono::milliseconds kBacklogRetry{10};

// A connected socket, or -1 when nothing listens there before the deadline.
int ConnectBy(const std::string& path, Clock::time_point deadline) {
  sockaddr_un address;
  if (!dde_socket::FillAddress(path, address)) return -1;
  for (;;) {
    const int fd = dde_socket::NewSocket();
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
    const int error = errno;
    ::close(fd);
    if (error != EAGAIN || Clock::now() + kBacklogRetry >= deadline) return -1;
    std::this_thread::sleep_for(kBacklogRetry);
  }
}

bool Answered(int fd, const std::string& payload, dde_wire::Kind kind, Clock::time_point deadline,
              std::uint16_t& flags) {
  if (!dde_wire::SendBy(fd, dde_wire::Encode(kind, payload), deadline)) return false;
  const auto frame = dde_wire::ReceiveBy(fd, deadline);
  const auto answer = frame ? dde_wire::DecodeAnswer(*frame) : std::nullopt;
  if (!answer) return false;
  flags = *answer;
  return true;
}

// How often a client looks again for a service it started.
constexpr std::chrono::milliseconds kStartPoll{10};
// How long a started service gets to answer before another is started.
constexpr std::chrono::milliseconds kStartAgain{300};

HCONV Connect(DWORD instance, const std::string& service, const std::string& topic) {
  const Clock::time_point deadline = Clock::now() + kConnectTimeout;
  const std::string path = ServiceSocketPath(service);
  bool started = false;
  Clock::time_point startedAt;
  for (;;) {
    const int fd = ConnectBy(path, deadline);
    if (fd >= 0) {
      if (!dde_socket::PeerIsOwnUser(fd)) {
        ::close(fd);
        return nullptr;
      }
      std::uint16_t flags = 0;
      const bool answered = Answered(fd, topic, dde_wire::Kind::Connect, deadline, flags);
      if (answered && flags == DDE_FACK)
        return AddConversation(Conversation{instance, fd, false, true, service, topic, {}});
      ::close(fd);
      // A server that refused the topic has spoken; one that closed without answering was
      // ending (its idle time up) as this client came, and another is started below.
      if (answered) return nullptr;
    }
    // Nobody serves it: a service that a w16 program provides is started, and the client
    // waits for it within the same bound. It is started again if it has not come after a
    // while: one that was ending as this one started gives way to none.
    if (!started || Clock::now() - startedAt >= kStartAgain) {
      if (!StartServiceProgram(service)) return nullptr;
      started = true;
      startedAt = Clock::now();
    }
    if (Clock::now() + kStartPoll >= deadline) return nullptr;
    std::this_thread::sleep_for(kStartPoll);
  }
}

}  // namespace

HCONV DdeConnect(DWORD instance, HSZ service, HSZ topic, const CONVCONTEXT*) {
  const std::string* serviceName = StringOf(instance, service);
  const std::string* topicName = StringOf(instance, topic);
  if (!FindInstance(instance) || !serviceName || !topicName) return nullptr;
  const HCONV conv = Connect(instance, *serviceName, *topicName);
  Trace("dde-connect", {TraceField::Text("service", *serviceName), TraceField::Text("topic", *topicName),
                        TraceField::Number("ok", conv != nullptr)});
  return conv;
}

BOOL DdeDisconnect(HCONV conv) {
  if (!FindConversation(conv)) return 0;
  CloseConversation(conv);
  return 1;
}

HDDEDATA DdeClientTransaction(const void* data, DWORD size, HCONV conv, HSZ, UINT, UINT type, DWORD timeoutMs,
                              DWORD* result) {
  if (result) *result = DDE_FNOTPROCESSED;
  std::string bytes;
  if (size == kDataIsHandle) {
    const HDDEDATA handle = static_cast<HDDEDATA>(const_cast<void*>(data));
    bytes = DdeGetData(handle, kDataIsHandle, 0);
    DdeFreeDataHandle(handle);  // a handle given to a transaction is the library's to free
  } else if (data != nullptr) {
    bytes.assign(static_cast<const char*>(data), size);
  }
  Conversation* c = FindConversation(conv);
  // Only synchronous executes are sent; an asynchronous one would need a message loop to
  // deliver its completion to.
  if (!c || c->server || c->fd < 0 || type != XTYP_EXECUTE || timeoutMs == TIMEOUT_ASYNC) return nullptr;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::uint16_t flags = DDE_FNOTPROCESSED;
  const bool answered = Answered(c->fd, bytes, dde_wire::Kind::Execute, deadline, flags);
  // An answer that comes after the time-out would be taken for the next one's: a
  // conversation whose server missed its time is over.
  if (!answered) {
    ::close(c->fd);
    c->fd = -1;
  }
  const bool ok = answered && (flags & DDE_FACK) != 0;
  Trace("dde-execute", {TraceField::Text("service", c->service), TraceField::Text("data", bytes),
                        TraceField::Number("ok", ok)});
  if (result) *result = flags;
  return ok ? reinterpret_cast<HDDEDATA>(std::uintptr_t{1}) : nullptr;
}

}  // namespace w16
