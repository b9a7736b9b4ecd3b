/*
 * Polls one process-wide list of descriptors together with the caller's own, and tells the two
 * groups apart by their position in the poll array. Adding and removing only edit the list, which
 * the next wait copies.
 */
#include "platform/kernel/event_wait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace w16 {

namespace {
std::vector<int>& Sources() {
  static std::vector<int> sources;
  return sources;
}
}  // namespace

void AddWakeSource(int fd) {
  auto& s = Sources();
  if (fd >= 0 && std::find(s.begin(), s.end(), fd) == s.end()) s.push_back(fd);
}

void RemoveWakeSource(int fd) {
  auto& s = Sources();
  s.erase(std::remove(s.begin(), s.end(), fd), s.end());
}

WaitOutcome WaitForEvents(std::span<const int> extra, int timeoutMs) {
  std::vector<pollfd> fds;
  for (int fd : Sources()) fds.push_back({fd, POLLIN, 0});
  const std::size_t firstExtra = fds.size();
  for (int fd : extra) fds.push_back({fd, POLLIN, 0});

  int n;
  do {
    n = ::poll(fds.data(), fds.size(), timeoutMs);
  } while (n < 0 && errno == EINTR);

  WaitOutcome out;
  // Zero from poll means the time ran out; a failure leaves every field at its default.
  if (n <= 0) {
    out.timedOut = n == 0;
    return out;
  }
  for (std::size_t i = 0; i < fds.size(); ++i) {
    if (fds[i].revents == 0) continue;
    // With two sources, index 3 is extra[1], so readyExtra becomes 1.
    if (i < firstExtra) out.woken = true;
    else if (out.readyExtra < 0) out.readyExtra = static_cast<int>(i - firstExtra);
  }
  return out;
}

}  // namespace w16
