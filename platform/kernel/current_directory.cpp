/*
 * Keeps the current drive and each drive's current directory by resolving OEM paths and storing
 * the result in the shared DOS state. Paths are converted to ANSI before resolving and back to OEM
 * when reported. Changing and making directories run through helpers whose outcome is traced and
 * returned unchanged.
 */
#include "platform/kernel/current_directory.h"

#include <sys/stat.h>

#include "platform/trace/trace.h"
#include "platform/kernel/atomic_file.h"
#include "platform/kernel/code_pages.h"
#include "platform/kernel/dos_errors.h"
#include "platform/kernel/dos_path.h"
#include "platform/kernel/dos_resolver.h"
#include "platform/kernel/dos_state.h"
#include "platform/kernel/drive_map.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/folder_memo.h"
#include "platform/kernel/text_room.h"

namespace w16 {

namespace {

bool TraceResult(const char* event, std::string_view path, bool ok) {
  Trace(event, {TraceField::Text("path", path), TraceField::Number("ok", ok)});
  return ok;
}

bool ChangeDir(std::string_view oemPath) {
  if (oemPath.empty()) return true;
  if (oemPath.size() >= 2 && oemPath[1] == ':') {
    if (!DosSetDrive(oemPath[0])) return false;
    if (oemPath.size() == 2) return true;
  }
  // The drive is already switched here, so a failure below leaves it switched but keeps its old
  // directory.
  const ResolvedPath r = ResolveDosPath(OemToAnsi(oemPath));
  if (r.error != ERROR_SUCCESS || !r.exists || !r.isDirectory) return false;
  SetCurrentDirParts(r.drive.letter, r.parts);
  return true;
}

bool MakeDir(std::string_view oemPath) {
  const ResolvedPath r = ResolveDosPath(OemToAnsi(oemPath));
  // Empty parts mean the drive's root, which cannot be made.
  if (r.error != ERROR_SUCCESS || r.exists || r.parts.empty() || !DriveWritable(r.drive)) return false;
  const bool made = ::mkdir(r.host.c_str(), 0777) == 0;
  // Runs even when mkdir failed, so nothing remembered about the parent folder outlives the
  // attempt.
  ForgetFolder(ParentFolder(r.host));
  return made;
}

}  // namespace

bool DosSetDrive(char letter) {
  const auto drive = FindDrive(letter);
  if (drive) SetCurrentDriveState(drive->letter);
  return drive.has_value();
}

char DosGetDrive() { return CurrentDrive(); }

bool DosChangeDir(std::string_view oemPath) { return TraceResult("chdir", oemPath, ChangeDir(oemPath)); }

bool DosMakeDir(std::string_view oemPath) { return TraceResult("mkdir", oemPath, MakeDir(oemPath)); }

std::string DosGetCurrentDir(char letter, std::size_t size) {
  const auto drive = FindDrive(letter ? letter : CurrentDrive());
  if (!drive) return FitRoom("", size);
  // Cut after conversion, so size counts OEM bytes.
  return FitRoom(AnsiToOem(FormatDosPath(drive->letter, CurrentDirParts(drive->letter))), size);
}

}  // namespace w16
