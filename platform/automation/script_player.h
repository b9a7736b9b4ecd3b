#pragma once
// The script player: with W16_SCRIPT set, each process takes the script's next line
// whenever it is idle with an enabled, visible active window (see README, "Automation and
// trace"). A line that stays unmet for 10 s fails the script: `script-fail` is traced and
// the process exits with code 3.

namespace w16 {

constexpr int kScriptTimeoutMs = 10000;
constexpr int kScriptFailExitCode = 3;

// Reads W16_SCRIPT and starts playing in this process; nothing without it.
void StartScriptPlayer();

}  // namespace w16
