/*
 * Changes the current drive and directory for a browsing dialog and undoes it on request. Both
 * kinds of change call Remember before they act, and Restore works from what that recorded.
 * Nothing is put back on destruction: the owner has to call Restore.
 */
#include "platform/commdlg/directory_keeper.h"

#include <vector>

#include "platform/kernel/code_pages.h"
#include "platform/kernel/current_directory.h"
#include "platform/kernel/dos_errors.h"
#include "platform/kernel/dos_path.h"
#include "platform/kernel/dos_resolver.h"
#include "platform/kernel/drives.h"

namespace w16 {

DirectoryKeeper::DirectoryKeeper() : drive_(DosGetDrive()) { Remember(drive_); }

void DirectoryKeeper::Remember(char drive) {
  // Only the first visit counts; recording again would replace the caller's directory with one
  // browsed to.
  if (!directories_.count(drive)) directories_[drive] = DosGetCurrentDir(drive, MAX_PATH);
}

bool DirectoryKeeper::ChangeDirectory(std::string_view ansiPath) {
  char drive = 0;
  std::vector<std::string> parts;
  if (!AbsoluteParts(ansiPath, drive, parts)) return false;
  // Checked first: a failed change of directory would still leave its drive current.
  const ResolvedPath r = ResolveAbsolute(drive, parts);
  if (r.error != ERROR_SUCCESS || !r.exists || !r.isDirectory) return false;
  Remember(drive);
  return DosChangeDir(AnsiToOem(FormatDosPath(drive, r.parts)));
}

bool DirectoryKeeper::ChangeDrive(char letter) {
  const auto drive = FindDrive(letter);
  if (!drive || !DriveReady(*drive)) return false;
  Remember(drive->letter);
  return DosSetDrive(drive->letter);
}

void DirectoryKeeper::Restore() const {
  for (const auto& [drive, directory] : directories_) {
    if (directory != DosGetCurrentDir(drive, MAX_PATH)) DosChangeDir(directory);
  }
  // Must come last: changing a directory also makes its drive current.
  DosSetDrive(drive_);
}

}  // namespace w16
