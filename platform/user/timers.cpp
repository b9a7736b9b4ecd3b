/*
 * Keeps the running timers in one list, from which the message queue takes WM_TIMER messages.
 * SetTimer adds or restarts an entry, TakeDueTimer turns a due one into a message and sets its
 * next time, and CallTimerProc runs the entry's procedure for such a message. Timers are
 * identified by window and id together, and those without a window get their ids here.
 */
#include <algorithm>
#include <vector>

#include "platform/trace/trace.h"
#include "platform/user/timer_list.h"
#include "platform/user/window_data.h"

namespace w16 {

namespace {

struct Timer {
  HWND hwnd;
  UINT id = 0;
  UINT interval = 0;
  DWORD due = 0;
  TIMERPROC proc;
};

std::vector<Timer>& Timers() {
  static std::vector<Timer> timers;
  return timers;
}

// Tick counts wrap after 49 days; compare by difference.
bool IsDue(DWORD due, DWORD now) { return static_cast<std::int32_t>(now - due) >= 0; }

}  // namespace

UINT SetTimer(HWND hwnd, UINT id, UINT ms, TIMERPROC proc) {
  // A null window is allowed, but a handle that names no window is refused with 0.
  if (hwnd && !FindWindowData(hwnd)) return 0;
  auto& timers = Timers();
  if (!hwnd) {
    // The caller's id is ignored without a window. The new one is above the highest in use: ids 1
    // and 3 give 4.
    UINT next = 1;
    for (const auto& t : timers)
      if (!t.hwnd) next = std::max(next, t.id + 1);
    id = next;
  }
  // The platform's timers tick no faster than about 55 ms; a 0 would fire at once forever.
  const UINT interval = std::max<UINT>(ms, 1);
  Timer timer{hwnd, id, interval, GetTickCount() + interval, std::move(proc)};
  auto it = std::find_if(timers.begin(), timers.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  // Setting the same window and id again replaces the interval and procedure and restarts the
  // wait, without a second entry.
  if (it != timers.end()) *it = std::move(timer);
  else timers.push_back(std::move(timer));
  Trace("timer", {TraceField::Number("hwnd", hwnd.value), TraceField::Number("id", id),
                  TraceField::Number("ms", ms)});
  // An id of 0 is stored as it is, but 1 is returned because 0 would mean failure.
  return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  auto& timers = Timers();
  auto it = std::find_if(timers.begin(), timers.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers.end()) return FALSE;
  timers.erase(it);
  return TRUE;
}

void KillWindowTimers(HWND hwnd) {
  auto& timers = Timers();
  timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
               timers.end());
}

// Takes the first due timer in list order, not the one longest overdue, and one per call.
bool TakeDueTimer(DWORD now, MSG* msg) {
  for (auto& t : Timers()) {
    if (!IsDue(t.due, now)) continue;
    // Missed ticks are not made up: one WM_TIMER, then a full interval.
    t.due = now + t.interval;
    *msg = MSG{t.hwnd, WM_TIMER, t.id, 0, now, {}};
    return true;
  }
  return false;
}

int MillisecondsToNextTimer(DWORD now) {
  int best = -1;
  for (const auto& t : Timers()) {
    // Due at 1050 with now at 1000 leaves 50. An overdue timer counts as 0, as the unsigned
    // difference would otherwise be huge.
    int left = IsDue(t.due, now) ? 0 : static_cast<int>(t.due - now);
    if (best < 0 || left < best) best = left;
  }
  return best;
}

// The timer is looked up again, so a message whose timer has since been killed calls nothing and
// gives false.
bool CallTimerProc(const MSG& msg) {
  for (const auto& t : Timers())
    if (t.hwnd == msg.hwnd && t.id == msg.wParam && t.proc) {
      TIMERPROC proc = t.proc;  // the procedure may kill its own timer
      proc(msg.hwnd, WM_TIMER, static_cast<UINT>(msg.wParam), msg.time);
      // Leaves the loop at once, since the procedure may have added or removed timers and so made
      // its iterators invalid.
      return true;
    }
  return false;
}

}  // namespace w16
