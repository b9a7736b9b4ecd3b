#pragma once
// Bringing another process's window to the front: a second autoplay start for a disc whose
// program already runs shows that program instead of starting it again.

#include <sys/types.h>

#include <string>

namespace w16::cli {

// Asks the window manager of the X display (DISPLAY) to activate the topmost window of the
// process, as a task bar does. Returns what happened, for the trace: "raised", "no window"
// (the process shows none the window manager knows), "no window manager" (none that keeps
// the EWMH client list), "no display" (no X display reachable, or the virtual screen, whose
// windows are the process's own).
std::string BringForward(pid_t pid);

}  // namespace w16::cli
