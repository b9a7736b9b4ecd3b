#include "platform/kernel/drives.h"

#include <dirent.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/kernel/code_pages.h"
#include "platform/kernel/mounts.h"
#include "platform/kernel/volume_label.h"

namespace w16 {

namespace {

bool IsFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool HoldsEntries(const std::string& folder) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  // A folder that cannot be listed may well hold the disc: only a plainly empty one does not.
  if (!dir) return true;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") return true;
  }
  return false;
}

bool MountedOn(const std::string& folder) {
  // mountinfo lists mount points with their links resolved.
  char real[PATH_MAX];
  return ::realpath(folder.c_str(), real) != nullptr && IsMountPoint(ReadMounts(), real);
}

bool IsBlockDevice(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISBLK(st.st_mode);
}

}  // namespace

unsigned GetDriveType(int drive) {
  if (drive < 0 || drive > 25) return 0;
  const auto d = FindDrive(static_cast<char>('A' + drive));
  if (!d) return 0;
  switch (d->kind) {
    case DriveKind::Removable: return DRIVE_REMOVABLE;
    case DriveKind::Cdrom:
    case DriveKind::Network: return DRIVE_REMOTE;
    case DriveKind::Fixed: break;
  }
  return DRIVE_FIXED;
}

bool DriveReady(const DriveConfig& drive) { return NotReadyReason(drive).empty(); }

std::string NotReadyReason(const DriveConfig& drive) {
  const bool opticalDrive = drive.kind == DriveKind::Cdrom && IsBlockDevice(drive.device);
  if (drive.folder.empty()) return "no disc is mounted";
  if (!IsFolder(drive.folder)) {
    if (drive.kind == DriveKind::Cdrom && !opticalDrive) return "the folder does not exist (making it inserts the disc)";
    return "the folder does not exist";
  }
  if (!opticalDrive) {
    // A folder labelled from a disc image is where that image is mounted, or holds its files
    // copied out. Empty and with nothing mounted on it, the image went away (fusermount -u,
    // a restart) and its label with it. A folder without an image may be an empty disc.
    if (drive.kind != DriveKind::Cdrom || drive.device.empty() || HoldsEntries(drive.folder) ||
        MountedOn(drive.folder))
      return {};
    return "the folder is empty and the disc image is not mounted on it";
  }
  if (MountedOn(drive.folder)) return {};
  return "no disc is mounted at the folder";
}

std::string DescribeDrive(const DriveConfig& drive) {
  std::string what = "a folder";
  if (drive.kind == DriveKind::Cdrom) {
    if (IsBlockDevice(drive.device)) what = "the optical drive " + drive.device;
    else if (!drive.device.empty()) what = "a folder holding the disc, labelled from the disc image " + drive.device;
    else what = "a folder holding the disc";
  }
  if (drive.addedForProgram) what += ", added: no drive of [Drives] holds this program";
  const std::string why = NotReadyReason(drive);
  return why.empty() ? what : what + "; not ready: " + why;
}

std::string DriveLabel(const DriveConfig& drive) {
  if (drive.kind != DriveKind::Cdrom) return {};
  if (!drive.label.empty()) return drive.label;
  if (drive.device.empty() || (IsBlockDevice(drive.device) && !DriveReady(drive))) return {};
  const std::string label = ReadFilesystemLabel(drive.device);
  return HostNameToAnsi(label).value_or(std::string());
}

bool DriveWritable(const DriveConfig& drive) { return drive.kind != DriveKind::Cdrom && !drive.readOnly; }

}  // namespace w16
