#pragma once
// Disc images put into cdrom drives with `w16 insert`: w16's own record of them, apart from
// the user's drive map, and how they show in that map.

#include <optional>
#include <string>
#include <vector>

#include "platform/kernel/drive_map.h"

namespace w16 {

enum class MountMethod { Loop, Udisks, Fuse };

struct InsertedDisc {
  char letter = 0;         // 'A' to 'Z'
  std::string image;       // host path of the image file
  std::string folder;      // where its filesystem is mounted
  MountMethod method = MountMethod::Fuse;
  std::string loopDevice;  // udisks: the loop device to hand back on eject
};

// $W16_ROOT/inserted.ini.
std::string InsertedDiscsPath();

std::vector<InsertedDisc> ReadInsertedDiscs();
std::optional<InsertedDisc> FindInsertedDisc(char letter);

// Records the disc, replacing any record of its drive; false when the record cannot be
// written (the file is left as it was).
bool RecordInsertedDisc(const InsertedDisc& disc);
bool ForgetInsertedDisc(char letter);

// Whether the disc's mount is still in place: one unmounted behind w16's back (or gone
// with a restart) is no longer in its drive.
bool InsertedDiscMounted(const InsertedDisc& disc);

// Each inserted disc that is still mounted becomes its drive's contents: the folder is
// the mount, the label comes from the image. A letter the map lacks becomes a cdrom drive,
// so a user without an optical drive can still insert an image; a letter mapped to a
// drive of another kind is left alone.
void ApplyInsertedDiscs(std::vector<DriveConfig>& map);

const char* MountMethodName(MountMethod method);

}  // namespace w16
