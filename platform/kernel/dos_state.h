#pragma once
// The process's DOS state: the current drive and the current directory of each drive.
// It starts from the host's working directory when that lies on a mapped drive (the
// longest matching folder wins, so a program started in a folder of C: finds itself
// there), else at C:\. It belongs to one w16 root: when W16_ROOT names another, the state
// starts afresh.

#include <string>
#include <vector>

namespace w16 {

char CurrentDrive();
void SetCurrentDriveState(char letter);

// The DOS names from the drive's root down to its current directory.
std::vector<std::string> CurrentDirParts(char letter);
void SetCurrentDirParts(char letter, std::vector<std::string> parts);

}  // namespace w16
