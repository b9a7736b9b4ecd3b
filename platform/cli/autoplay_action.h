#pragma once
// What happens when a disc appears in a cdrom drive, as [Autoplay] of w16.ini says: ask (or
// not), then start the command for the drive. Run by the watcher, and by `w16 insert`
// itself when no watcher runs for the root.

#include <string>
#include <vector>

#include "platform/kernel/drive_map.h"

namespace w16::cli {

// Asks and starts as the settings say, and records what it did in the trace.
void PlayMedium(const DriveConfig& drive);

// The autoplay command's words for the drive, its program found beside w16 or on PATH;
// empty (with a line on stderr) when the program is nowhere.
std::vector<std::string> AutoplayCommandFor(char letter);

// $W16_ROOT/autoplay.lock: held by the one watcher of the root for as long as it runs.
std::string AutoplayLockPath();
bool AutoplayWatcherRuns();

}  // namespace w16::cli
