#pragma once
// The layer's own folder: W16_ROOT, else ${XDG_DATA_HOME:-~/.local/share}/w16. It holds
// w16.ini and, unless the drive map says otherwise, the folder of drive C:.

#include <string>

namespace w16 {

std::string W16Root();
// The root when W16_ROOT is not set.
std::string DefaultW16Root();
std::string W16IniPath();

// Creates the root, a commented w16.ini and C:\WINDOWS\SYSTEM in the root's c folder when
// they are missing. Done once per root and process; a root that cannot be made leaves the
// calls that need it failing as they would on a missing drive.
void EnsureW16Root();

}  // namespace w16
