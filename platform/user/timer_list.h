#pragma once
// The running timers (internal to the queue).

#include "platform/user/message_queue.h"

namespace w16 {

// A WM_TIMER message for the first timer that is due (its next time set), or false.
bool TakeDueTimer(DWORD now, MSG* msg);
// Milliseconds until the next timer is due (0: one is due; -1: no timer).
int MillisecondsToNextTimer(DWORD now);
// Calls the timer's procedure, if it has one; false when it has none.
bool CallTimerProc(const MSG& msg);
void KillWindowTimers(HWND hwnd);

}  // namespace w16
