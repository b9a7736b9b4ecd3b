#pragma once
// The drive map: which host folder each drive letter stands for, and what kind of drive it
// is. Made from w16.ini, and made again at the first use after the file, the record of inserted
// discs or the mount table changed, so a change is seen by the next call.

#include <optional>
#include <string>
#include <vector>

namespace w16 {

enum class DriveKind { Fixed, Removable, Cdrom, Network };

struct DriveConfig {
  char letter = 0;     // 'A' to 'Z'
  DriveKind kind = DriveKind::Fixed;
  std::string folder;  // host folder; empty for an optical drive without a disc
  std::string device;  // cdrom: the device (or disc image file) whose label is read
  std::string label;   // cdrom: a fixed volume label
  bool addedForProgram = false;  // not in [Drives]: added to give the program a DOS name
  // Nothing may be made, replaced or removed through it: the host's / that the default map
  // gives as Z: (or that is added for the program), unless [Drive Z] Writable=yes says the
  // user wants it so. A disc on the installation's script must not reach the host's files.
  bool readOnly = false;
};

// [Drives] of w16.ini when the file has that section, else the default map: C: the root's
// c folder, Z: the host's /, and one cdrom drive per optical device (D:, E:, ... in device
// order, skipping letters already taken). A [Drives] key that is not a single letter, or a
// folder that is not an absolute host path, is left out. When no drive of [Drives] holds
// the running program's own file, Z: (or the last free letter) is added as the host's /,
// marked addedForProgram, so that the program always has a DOS name for itself. The host's
// / given so is read only unless its [Drive X] section says Writable=yes.
std::vector<DriveConfig> LoadDriveMap();

std::optional<DriveConfig> FindDrive(char letter);

const char* DriveKindName(DriveKind kind);

}  // namespace w16
