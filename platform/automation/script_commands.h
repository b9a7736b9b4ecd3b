#pragma once
// What each script command checks and does in the process that takes it. A command whose
// window or control is not there yet is "not yet" with the reason, so the player can try
// again until the time-out.

#include <functional>
#include <optional>
#include <string>

#include "platform/automation/script.h"
#include "platform/user/handles.h"

namespace w16 {

struct ScriptAttempt {
  bool done = false;
  std::string reason;            // not done: why
  std::function<void()> action;  // done: what to set off, after the line is taken
  int sleepMs = 0;               // done: how long nothing more is taken
};

// Window and message lines are matched against the active window of each process; the
// commands after them act on the window matched, so they are taken only by the process
// that owns it (sleep and snapshot by any).
bool FollowsMatchedWindow(ScriptOp op);
bool MatchesWindow(ScriptOp op);
// Lines that act wait until the program is idle; the lines that only look (window, text,
// items, message, snapshot) and sleep are also taken while it is busy.
bool NeedsIdleMoment(ScriptOp op);

// `scriptFolder` is where relative snapshot paths are taken from.
ScriptAttempt TryScriptCommand(const ScriptCommand& command, HWND active, const std::string& scriptFolder);

// The open-file dialog answers `openfile` lines: given the active window and the path (null
// for cancel), it returns false when that window is not its dialog.
using OpenFileAnswerer = std::function<bool(HWND active, const std::string* path)>;
void SetOpenFileAnswerer(OpenFileAnswerer answerer);

}  // namespace w16
