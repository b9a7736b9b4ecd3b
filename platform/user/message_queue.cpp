/*
 * Merges posted messages, a pending quit, paints and timers into the one stream a message loop
 * reads. PostMessage and PostQuitMessage record their work and write to an eventfd, which ends the
 * wait in GetMessage; Look then picks the next message, and DispatchMessage hands it to a timer
 * procedure, a posted task or the window procedure. The idle hook runs when a look finds nothing,
 * the busy hook from WorkCheckpoint. A single Queue object holds the state for all of them, with
 * no lock around it.
 */
#include "platform/user/message_queue.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <deque>

#include "platform/kernel/event_wait.h"
#include "platform/user/posted_task.h"
#include "platform/user/host_input.h"
#include "platform/user/paint_scheduler.h"
#include "platform/user/timer_list.h"
#include "platform/user/window_data.h"

namespace w16 {

namespace {

struct Queue {
  std::deque<MSG> posted;
  // A quit is a flag, not an entry in `posted`, so matching posted messages come out before it,
  // even those posted later.
  bool quit = false;
  int quitCode = 0;
  int wakeFd = -1;
  IdleHook idle;
  BusyHook busy;
  std::deque<std::function<void()>> tasks;
  // Set while either hook runs, so a hook that pumps messages starts neither itself nor the other
  // again.
  bool inIdle = false;
  MSG last;
};

Queue& TheQueue() {
  static Queue q = [] {
    Queue queue;
    queue.wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    AddWakeSource(queue.wakeFd);
    return queue;
  }();
  return q;
}

// The eventfd adds up its writes, so three posts before a wait cause one wakeup, not three.
void Wake(Queue& q) {
  if (q.wakeFd < 0) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] auto n = ::write(q.wakeFd, &one, sizeof one);
}

// The first read resets the counter; the next fails at once because the descriptor is
// non-blocking, which ends the loop.
void Drain(Queue& q) {
  std::uint64_t value;
  while (q.wakeFd >= 0 && ::read(q.wakeFd, &value, sizeof value) > 0) {
  }
}

bool Matches(const MSG& m, HWND filter, UINT first, UINT last) {
  if (filter && m.hwnd != filter && !IsChild(filter, m.hwnd)) return false;
  if (first == 0 && last == 0) return true;
  return m.message >= first && m.message <= last;
}

// One pass over every source of messages in the platform's order: posted messages (and
// the quit), paints, then timers. Host input is turned into posted messages first.
bool Look(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
  Queue& q = TheQueue();
  PumpHostInput();
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if (!Matches(*it, filter, first, last)) continue;
    *msg = *it;
    if (remove) q.posted.erase(it);
    return true;
  }
  const DWORD now = GetTickCount();
  if (q.quit && !filter) {
    *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, now, {}};
    if (remove) q.quit = false;
    return true;
  }
  // Nothing is taken off here, whatever `remove` says: the window stays due until BeginPaint or
  // ValidateWindow clears its update state.
  HWND paint = WindowToPaint(filter);
  if (paint && Matches(MSG{paint, WM_PAINT, 0, 0, 0, {}}, filter, first, last)) {
    *msg = MSG{paint, WM_PAINT, 0, 0, now, {}};
    return true;
  }
  MSG timer;
  if (Matches(MSG{filter, WM_TIMER, 0, 0, 0, {}}, nullptr, first, last) && TakeDueTimer(now, &timer) &&
      (!filter || timer.hwnd == filter)) {
    *msg = timer;
    return true;
  }
  return false;
}

// Runs the idle hook once; its answer bounds the next wait.
int RunIdle(Queue& q) {
  PresentChangedSurfaces();
  if (!q.idle || q.inIdle) return -1;
  q.inIdle = true;
  int limit = q.idle();
  q.inIdle = false;
  return limit;
}

// The message that stands for a posted task; in the range the platform keeps for itself.
constexpr UINT kTaskMessage = 0x03FE;

}  // namespace

// Tasks and their messages are queued in step, so each task message dispatched runs the oldest
// task left.
void PostTask(std::function<void()> task) {
  Queue& q = TheQueue();
  q.tasks.push_back(std::move(task));
  PostMessage(nullptr, kTaskMessage, 0, 0);
}

// Only differences between two values mean anything, as the steady clock's starting point is
// unspecified.
DWORD GetTickCount() {
  using namespace std::chrono;
  return static_cast<DWORD>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

DWORD GetMessageTime() { return TheQueue().last.time; }

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd && !FindWindowData(hwnd)) return FALSE;
  Queue& q = TheQueue();
  q.posted.push_back(MSG{hwnd, message, wParam, lParam, GetTickCount(), {}});
  Wake(q);
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  Queue& q = TheQueue();
  q.quit = true;
  q.quitCode = exitCode;
  Wake(q);
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowData(hwnd);
  if (!w || !w->proc) return 0;
  WNDPROC proc = w->proc;  // the procedure may subclass or destroy its own window
  return proc(hwnd, message, wParam, lParam);
}

BOOL PeekMessage(MSG* msg, HWND filter, UINT first, UINT last, UINT remove) {
  if (!msg) return FALSE;
  Queue& q = TheQueue();
  bool found = Look(msg, filter, first, last, remove & PM_REMOVE);
  if (!found) {
    // The hook may post or invalidate something, hence the second look.
    RunIdle(q);
    found = Look(msg, filter, first, last, remove & PM_REMOVE);
  }
  if (found && (remove & PM_REMOVE)) q.last = *msg;
  return found ? TRUE : FALSE;
}

BOOL GetMessage(MSG* msg, HWND filter, UINT first, UINT last) {
  if (!msg) return FALSE;
  Queue& q = TheQueue();
  while (!Look(msg, filter, first, last, true)) {
    const int idleLimit = RunIdle(q);
    if (Look(msg, filter, first, last, true)) break;
    int timeout = MillisecondsToNextTimer(GetTickCount());
    // The shorter limit wins and a negative one means none: timer 500 with hook 50 gives 50, and
    // so does timer -1 with hook 50.
    if (idleLimit >= 0 && (timeout < 0 || idleLimit < timeout)) timeout = idleLimit;
    WaitForEvents({}, timeout);
    Drain(q);
  }
  q.last = *msg;
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

// Returns TRUE whatever ended the wait, so the caller must still look for a message. The idle hook
// is not run here.
BOOL WaitMessage() {
  Queue& q = TheQueue();
  MSG msg;
  if (Look(&msg, nullptr, 0, 0, false)) return TRUE;
  WaitForEvents({}, MillisecondsToNextTimer(GetTickCount()));
  Drain(q);
  return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  const std::uint8_t ch = KeyMessageCharacter(msg->lParam);
  if (ch == 0) return FALSE;
  PostMessage(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, ch, msg->lParam & 0xFFFF);
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && CallTimerProc(*msg)) return 0;
  if (msg->message == kTaskMessage && !msg->hwnd) {
    Queue& q = TheQueue();
    if (q.tasks.empty()) return 0;
    // Taken off the list before it runs, since a task may itself post tasks or dispatch messages.
    auto task = std::move(q.tasks.front());
    q.tasks.pop_front();
    task();
    return 0;
  }
  if (!msg->hwnd) return 0;
  LRESULT r = SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  // A WM_PAINT handler that did not validate would be asked again at once, forever.
  if (msg->message == WM_PAINT) ValidateWindow(msg->hwnd);
  WorkCheckpoint();
  return r;
}

// DispatchMessage and UpdateWindow of a top-level window come here; a posted message still waiting
// postpones the busy hook to a later checkpoint.
void WorkCheckpoint() {
  PresentPaced();
  Queue& q = TheQueue();
  // The script looks at the active window: it must be painted whole. Other windows may
  // still wait for their paints, as the user sees them while the program works.
  if (!q.busy || q.inIdle || !q.posted.empty() || WindowToPaint(GetActiveWindow())) return;
  q.inIdle = true;
  q.busy();
  q.inIdle = false;
}

void SetIdleHook(IdleHook hook) { TheQueue().idle = std::move(hook); }
void SetBusyHook(BusyHook hook) { TheQueue().busy = std::move(hook); }
void PresentPainting() { PresentChangedSurfaces(); }

}  // namespace w16
