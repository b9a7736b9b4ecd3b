#pragma once
// Disc images put into cdrom drives with `w16 insert`: w16's own record of them, apart from
// the user's drive map, and how they show in that map.

#include <optional>
#include <string>
#include <vector>

#include "platform/kernel/drive_map.h"

namespace w16 {

// Loop: the kernel mounts the image through a loop device. Udisks: udisks2 does, for the
// user. Fuse: fuseiso reads the image file. FuseOnLoop, FuseOnUdisks: fuseiso reads a loop
// device that starts where the data track does (raw sectors after audio tracks), made by
// losetup as root or by udisks2 for the user.
enum class MountMethod { Loop, Udisks, Fuse, FuseOnLoop, FuseOnUdisks };

struct InsertedDisc {
  char letter = 0;         // 'A' to 'Z'
  std::string image;       // host path of the image file as inserted (a CUE sheet too)
  std::string data;        // the file that holds its sectors (the BIN of a CUE sheet)
  std::string folder;      // where its filesystem is mounted
  MountMethod method = MountMethod::Fuse;
  std::string loopDevice;  // the loop device to hand back on eject, when w16 made one
  std::string label;       // the volume label read when it was inserted (host bytes)
  int runner = 0;          // `w16 insert --run`: its process, which starts the disc's program itself
};

// $W16_ROOT/inserted.ini.
std::string InsertedDiscsPath();

std::vector<InsertedDisc> ReadInsertedDiscs();
std::optional<InsertedDisc> FindInsertedDisc(char letter);

// Records the disc, replacing any record of its drive; false when the record cannot be
// written (the file is left as it was).
bool RecordInsertedDisc(const InsertedDisc& disc);
bool ForgetInsertedDisc(char letter);

// The folder where w16 itself mounts an image for a drive: $W16_ROOT/media/D.
std::string PrivateMediaFolder(char letter);

// Whether the disc's mount is still in place as recorded: the folder is w16's own for the
// drive (or, for udisks2, where it mounted the recorded loop device) and the mount there
// reads the recorded image. One unmounted behind w16's back (or gone with a restart) is
// no longer in its drive; a record that names anything else is not believed, and `why`
// says what did not match.
bool InsertedDiscMounted(const InsertedDisc& disc, std::string* why = nullptr);

// Whether the loop device still reads the file (its backing file); a number handed out
// again after a restart reads something else.
bool LoopDeviceReads(const std::string& loopDevice, const std::string& file);

// Each inserted disc that is still mounted becomes its drive's contents: the folder is
// the mount, the label comes from the image. A letter the map lacks becomes a cdrom drive,
// so a user without an optical drive can still insert an image; a letter mapped to a
// drive of another kind is left alone.
void ApplyInsertedDiscs(std::vector<DriveConfig>& map);

const char* MountMethodName(MountMethod method);

}  // namespace w16
