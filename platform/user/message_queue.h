#pragma once
// The message queue (one per process), timers and dispatching. Waiting for a message
// blocks in the process's one event wait, so a posted message, a due timer, host input or
// the end of a child process wakes it, and nothing spins.

#include <functional>

#include "platform/user/handles.h"
#include "platform/user/messages.h"

namespace w16 {

struct MSG {
  HWND hwnd;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
};

// Queues a message for the window (a null window: for the thread's loop itself). FALSE
// for a handle that is not a window.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window's procedure at once; 0 for a handle that is not a window.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Waits for the next message for `filter` (null: any) in [first, last] (0, 0: any);
// FALSE when it is WM_QUIT.
BOOL GetMessage(MSG* msg, HWND filter, UINT first, UINT last);
// Like GetMessage without waiting; FALSE when nothing is there. PM_REMOVE takes it.
BOOL PeekMessage(MSG* msg, HWND filter, UINT first, UINT last, UINT remove);
// Blocks until a message, input or a timer may be there.
BOOL WaitMessage();
// Posts WM_CHAR (WM_SYSCHAR) for a key message that types a character.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
void PostQuitMessage(int exitCode);
DWORD GetTickCount();
// The time and position of the message last taken.
DWORD GetMessageTime();

// Sends WM_TIMER to the window (or calls `proc`) every `ms` milliseconds until KillTimer.
// With a window, `id` names the timer and is returned; without one a new id is returned.
// 0 when the window is not one.
UINT SetTimer(HWND hwnd, UINT id, UINT ms, TIMERPROC proc = {});
BOOL KillTimer(HWND hwnd, UINT id);

// Something to do each time the queue has run dry, before the wait (the script player).
// It returns the longest time in ms the wait may last (-1: no limit).
using IdleHook = std::function<int()>;
void SetIdleHook(IdleHook hook);
// Something to do at each moment a program at work has no message waiting and nothing
// left to paint in its active window, even when it never waits: after a message it let
// through was handled, or after a top-level window was painted. The program's own work goes on after it returns, so the
// hook only looks (the script player takes the lines that need no idle moment).
using BusyHook = std::function<void()>;
void SetBusyHook(BusyHook hook);
// Hands the display at once, unpaced, everything painted so far (before a snapshot).
void PresentPainting();

}  // namespace w16
