#pragma once
// The state of a drive: its type as the platform reports it, whether it is ready, and its
// volume label.

#include <string>

#include "platform/kernel/drive_map.h"

namespace w16 {

constexpr unsigned DRIVE_REMOVABLE = 2;
constexpr unsigned DRIVE_FIXED = 3;
constexpr unsigned DRIVE_REMOTE = 4;

// drive: 0 for A:, 1 for B:, ... A cdrom drive is DRIVE_REMOTE, as the platform always
// reported it; an unmapped drive or a number outside 0 to 25 gives 0.
unsigned GetDriveType(int drive);

// A fixed, removable or network drive is ready while its folder exists. A cdrom drive is
// ready while a disc is there: for an optical device, while its folder is a mount point;
// for a cdrom drive on a plain folder (no device, or a disc image file as device), while
// that folder exists, so that a disc can be inserted by making the folder; but a folder
// labelled from a disc image file that is empty and no mount point holds no disc: the
// image was mounted there and went away.
bool DriveReady(const DriveConfig& drive);

// Whether files and folders may be made, replaced or removed through the drive: never on
// a cdrom drive (a disc is read only, even where its folder could be written), nor on a
// drive the map marks read only (the host's / of the default map). Refused writes give
// error 5, access denied.
bool DriveWritable(const DriveConfig& drive);

// Why the drive is not ready, for a user ("no disc is mounted at the folder"); empty when
// it is ready.
std::string NotReadyReason(const DriveConfig& drive);

// What the drive stands for on the host, for a user reading the map ("the optical drive
// /dev/sr0"), with why it is not ready when it is not.
std::string DescribeDrive(const DriveConfig& drive);

// The volume label in ANSI: the configured Label, else the label of the filesystem on the
// cdrom drive's device (a block device only while the drive is ready). Empty for none.
std::string DriveLabel(const DriveConfig& drive);

}  // namespace w16
