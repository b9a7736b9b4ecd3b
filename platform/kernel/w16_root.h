#pragma once
// The layer's own folder: W16_ROOT, else ${XDG_DATA_HOME:-~/.local/share}/w16. It holds
// w16.ini and, unless the drive map says otherwise, the folder of drive C:.

#include <string>

#include "platform/kernel/file_result.h"

namespace w16 {

// A user folder of the freedesktop layout: the variable's value, else underHome (such as
// "/.cache") in the user's home folder.
std::string XdgFolder(const char* variable, const char* underHome);

std::string W16Root();
// The root when W16_ROOT is not set.
std::string DefaultW16Root();
std::string W16IniPath();

// Whether w16.ini can be used: a regular, readable file, or none yet (the default map then
// holds). A folder, FIFO or device in its place reads as no file, never blocking; a tool
// says so with this result.
FileResult CheckW16Ini();

// Creates the root, a commented w16.ini and C:\WINDOWS\SYSTEM in the root's c folder when
// they are missing. Done once per root and process; a root that cannot be made leaves the
// calls that need it failing as they would on a missing drive.
void EnsureW16Root();

}  // namespace w16
