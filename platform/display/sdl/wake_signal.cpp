#include "platform/display/sdl/wake_signal.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace w16 {
namespace {

void AddToEpoll(int epoll, int fd) {
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.fd = fd;
  epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &ev);
}

}  // namespace

WakeSignal::WakeSignal() {
  epoll_ = epoll_create1(EPOLL_CLOEXEC);
  queued_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (epoll_ >= 0 && queued_ >= 0) AddToEpoll(epoll_, queued_);
}

WakeSignal::~WakeSignal() {
  if (queued_ >= 0) close(queued_);
  if (epoll_ >= 0) close(epoll_);
}

void WakeSignal::Watch(int fd) {
  if (epoll_ < 0 || fd < 0 || fd == watched_) return;
  watched_ = fd;
  AddToEpoll(epoll_, fd);
}

void WakeSignal::Raise() {
  const std::uint64_t one = 1;
  // Fails only when the counter is full, and then the descriptor is readable anyway.
  if (queued_ >= 0 && write(queued_, &one, sizeof one) < 0) return;
}

void WakeSignal::Clear() {
  std::uint64_t count = 0;
  // Fails only when nothing was raised, which is what Clear wants.
  if (queued_ >= 0 && read(queued_, &count, sizeof count) < 0) return;
}

}  // namespace w16
