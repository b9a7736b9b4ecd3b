#include "platform/automation/script_player.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/automation/script_commands.h"
#include "platform/automation/script_cursor.h"
#include "platform/trace/trace.h"
#include "platform/user/message_queue.h"
#include "platform/user/posted_task.h"
#include "platform/user/window.h"

namespace w16 {

namespace {

// How often a process looks again while the next line is unmet or another process may
// move the script on.
constexpr int kPollMs = 50;

struct Player {
  std::vector<ScriptCommand> commands;
  std::string folder;
  ScriptCursor cursor;
};

// A line meant for the window another living process matched is left to that process.
bool LeftToAnother(const ScriptCommand& c, int owner) {
  if (!owner || owner == ::getpid() || !FollowsMatchedWindow(c.op)) return false;
  return ::kill(owner, 0) == 0 || errno == EPERM;
}

bool ReadyForInput() {
  HWND active = GetActiveWindow();
  return active && IsWindowVisible(active) && IsWindowEnabled(active);
}

[[noreturn]] void Fail(const ScriptCommand& c, const std::string& reason) {
  Trace("script-fail", {TraceField::Number("line", c.line), TraceField::Text("reason", reason)});
  std::exit(kScriptFailExitCode);
}

// One look at the script; returns how long the queue may wait before the next look. While
// the program is busy only the lines that look are taken (NeedsIdleMoment).
int Step(Player& p, bool busy) {
  ScriptPosition pos = p.cursor.Lock();
  const std::int64_t now = SharedClockMs();
  if (pos.line >= p.commands.size()) {
    p.cursor.Unlock(pos, false);
    return -1;
  }
  if (now < pos.notBeforeMs) {
    p.cursor.Unlock(pos, false);
    return static_cast<int>(pos.notBeforeMs - now);
  }
  if (!ReadyForInput()) {
    p.cursor.Unlock(pos, false);
    return kPollMs;
  }
  const ScriptCommand& c = p.commands[pos.line];
  if (busy && NeedsIdleMoment(c.op)) {
    p.cursor.Unlock(pos, false);
    return kPollMs;
  }
  if (LeftToAnother(c, pos.owner)) {
    p.cursor.Unlock(pos, false);
    return kPollMs;
  }
  if (c.op == ScriptOp::Invalid) {
    p.cursor.Unlock(pos, false);
    Fail(c, c.reason);
  }
  // Idle, the queue has shown every surface before asking; busy, it shows them paced.
  if (c.op == ScriptOp::Snapshot) PresentPainting();
  ScriptAttempt attempt = TryScriptCommand(c, GetActiveWindow(), p.folder);
  if (!attempt.done) {
    const bool late = now - std::max(pos.lineSinceMs, pos.notBeforeMs) > kScriptTimeoutMs;
    p.cursor.Unlock(pos, false);
    if (late) Fail(c, attempt.reason);
    return kPollMs;
  }
  Trace("script", {TraceField::Number("line", c.line), TraceField::Text("text", c.source)});
  ++pos.line;
  pos.lineSinceMs = now;
  if (MatchesWindow(c.op)) pos.owner = ::getpid();
  if (attempt.sleepMs > 0) pos.notBeforeMs = now + attempt.sleepMs;
  // Removed under the lock, after the final position is written: no process can read a
  // half-done position, and one started later finds the script done.
  if (pos.line >= p.commands.size()) p.cursor.RemoveWhenDone();
  p.cursor.Unlock(pos, true);
  if (attempt.action) PostTask(std::move(attempt.action));
  return 0;
}

}  // namespace

void StartScriptPlayer() {
  const char* path = std::getenv("W16_SCRIPT");
  if (!path || !*path) return;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  const std::string p(path);
  const auto slash = p.find_last_of('/');
  auto player = std::make_shared<Player>(Player{ParseScript(text.str()),
                                                slash == std::string::npos ? std::string() : p.substr(0, slash + 1),
                                                ScriptCursor::Open()});
  if (player->cursor.Finished()) return;
  if (!in || !player->cursor.Valid()) {
    Trace("script-fail", {TraceField::Number("line", 0), TraceField::Text("reason", "cannot read the script " + p)});
    std::exit(kScriptFailExitCode);
  }
  SetIdleHook([player] { return Step(*player, false); });
  SetBusyHook([player] {
    while (Step(*player, true) == 0) {
    }
  });
}

}  // namespace w16
