#include "platform/kernel/drives.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "platform/kernel/code_pages.h"
#include "platform/kernel/mounts.h"
#include "platform/kernel/volume_label.h"

namespace w16 {

namespace {

bool IsFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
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

bool DriveReady(const DriveConfig& drive) {
  if (!IsFolder(drive.folder)) return false;
  if (drive.kind != DriveKind::Cdrom || !IsBlockDevice(drive.device)) return true;
  // mountinfo lists mount points with their links resolved.
  char real[PATH_MAX];
  return ::realpath(drive.folder.c_str(), real) != nullptr && IsMountPoint(ReadMounts(), real);
}

std::string DriveLabel(const DriveConfig& drive) {
  if (drive.kind != DriveKind::Cdrom) return {};
  if (!drive.label.empty()) return drive.label;
  if (drive.device.empty() || (IsBlockDevice(drive.device) && !DriveReady(drive))) return {};
  const std::string label = ReadFilesystemLabel(drive.device);
  return HostNameToAnsi(label).value_or(std::string());
}

}  // namespace w16
