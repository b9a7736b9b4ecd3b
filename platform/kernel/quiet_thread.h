#pragma once
// A helper thread that takes no signal: the program's handlers run on the thread they
// always ran on.

#include <signal.h>

#include <system_error>
#include <thread>
#include <utility>

namespace w16 {

// Starts f on a thread with every signal blocked; an empty (not joinable) thread when the
// system has none to give, and the caller then does the work itself.
template <typename F>
std::thread StartQuietThread(F&& f) {
  sigset_t all, before;
  ::sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &before);
  std::thread thread;
  try {
    thread = std::thread(std::forward<F>(f));
  } catch (const std::system_error&) {
  }
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return thread;
}

}  // namespace w16
