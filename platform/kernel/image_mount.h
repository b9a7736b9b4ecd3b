#pragma once
// Mounting a disc image read-only where the user may: as root a loop mount; otherwise
// through udisks2 when its daemon serves; else a FUSE file system in a private folder.

#include <string>

#include "platform/kernel/inserted_discs.h"

namespace w16 {

struct ImageMountResult {
  bool ok = false;
  InsertedDisc disc;   // where and how it was mounted
  std::string error;   // why not, in the words of the tools tried
  std::string format;  // what kind of image it was found to be, when it was one
};

// image: an absolute host path of a regular file: an ISO, BIN or CUE, NRG, MDF or MDS,
// told apart by content. Only ISO 9660 and UDF are mounted, always ro,nodev,nosuid.
ImageMountResult MountDiscImage(char letter, const std::string& image);

// Empty on success (also when the mount had already gone, or the record does not match
// what is mounted, which is then left alone); else why it stays mounted.
std::string UnmountDiscImage(const InsertedDisc& disc);

}  // namespace w16
