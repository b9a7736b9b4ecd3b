#pragma once
// DOS paths to host paths. Each name is looked up in its host folder without regard to
// case (by 8.3 name or alias, else by long name); a last name that does not exist yet
// stands for a host entry of exactly that name, so that what is created is named as given.
// ".." stops at the drive's root. Links are followed in every name, the last included: on a
// fixed drive wherever they lead; on a removable, cdrom or network drive an entry whose
// links lead outside the drive's folder, dangling or not, is not found.

#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/dos_names.h"
#include "platform/kernel/dos_path.h"
#include "platform/kernel/drive_map.h"

namespace w16 {

struct ResolvedPath {
  int error = 0;        // ERROR_SUCCESS, or the DOS error (invalid drive, not ready, path not found)
  DriveConfig drive;
  std::vector<std::string> parts;  // DOS names from the root: 8.3 names or aliases, the last as given when
                                   // missing; empty when resolved for the host path only
  std::string host;     // the host path
  bool exists = false;
  bool isDirectory = false;
};

// The drive and the parts from its root that the text names, applied to the current drive
// and directory. False for a text that is no valid DOS path.
bool AbsoluteParts(std::string_view ansiPath, char& drive, std::vector<std::string>& parts,
                   bool allowWildcards = false);

// text: an ANSI DOS path, absolute or relative to the current directory. A caller that only
// reaches the host file asks for DosNameNeed::HostOnly: a long name is then found without
// naming its folder's entries.
ResolvedPath ResolveDosPath(std::string_view ansiPath, DosNameNeed need = DosNameNeed::Wanted);
ResolvedPath ResolveAbsolute(char drive, const std::vector<std::string>& parts, DosNameNeed need = DosNameNeed::Wanted);

}  // namespace w16
