#include "platform/kernel/dos_resolver.h"

#include "platform/kernel/code_pages.h"
#include "platform/kernel/dos_errors.h"
#include "platform/kernel/dos_names.h"
#include "platform/kernel/dos_state.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/host_links.h"

namespace w16 {

namespace {

// The drive's links rule. A fixed drive holds the user's own files: its links are followed
// wherever they lead, as the host follows them (a settings file kept elsewhere and linked
// in must work). The other kinds hold content from elsewhere: an entry whose links lead out
// of the drive's folder, dangling or not, is not there, so that it is never read or
// written through.
bool StaysOnDrive(const ResolvedPath& r, bool throughLinks) {
  if (r.drive.kind == DriveKind::Fixed) return true;
  // Each name on the way is a plain entry of the folder before it: the path is where it
  // reads, inside the drive's folder.
  if (!throughLinks && r.exists) return true;
  const auto root = FollowLinks(r.drive.folder);
  const auto real = FollowLinks(r.host);
  return root && real && PathInside(*root, *real);
}

ResolvedPath Fail(ResolvedPath r, int error) {
  r.error = error;
  return r;
}

}  // namespace

bool AbsoluteParts(std::string_view ansiPath, char& drive, std::vector<std::string>& parts, bool allowWildcards) {
  const auto path = ParseDosPath(ansiPath, allowWildcards);
  if (!path) return false;
  drive = path->drive ? path->drive : CurrentDrive();
  parts = ApplyParts(path->rooted ? std::vector<std::string>() : CurrentDirParts(drive), path->parts);
  return true;
}

ResolvedPath ResolveDosPath(std::string_view ansiPath, DosNameNeed need) {
  char drive = 0;
  std::vector<std::string> parts;
  if (!AbsoluteParts(ansiPath, drive, parts)) return Fail({}, ERROR_PATH_NOT_FOUND);
  return ResolveAbsolute(drive, parts, need);
}

ResolvedPath ResolveAbsolute(char drive, const std::vector<std::string>& parts, DosNameNeed need) {
  ResolvedPath r;
  const auto config = FindDrive(drive);
  if (!config) return Fail(r, ERROR_INVALID_DRIVE);
  r.drive = *config;
  if (!DriveReady(r.drive)) return Fail(r, ERROR_NOT_READY);
  if (FormatDosPath(drive, parts).size() >= MAX_PATH) return Fail(r, ERROR_PATH_NOT_FOUND);

  std::string folder = r.drive.folder;
  bool throughLinks = false;
  r.isDirectory = true;
  r.exists = true;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::optional<DosEntry> entry;
    if (!LookUpDosEntry(folder, parts[i], entry, need)) return Fail(r, ERROR_PATH_NOT_FOUND);
    const bool last = i + 1 == parts.size();
    if (!entry) {
      if (!last) return Fail(r, ERROR_PATH_NOT_FOUND);
      if (need == DosNameNeed::Wanted) r.parts.push_back(parts[i]);
      r.host = (folder == "/" ? "" : folder) + "/" + AnsiToHostName(parts[i]);
      r.exists = r.isDirectory = false;
      if (!StaysOnDrive(r, throughLinks)) return Fail(r, ERROR_PATH_NOT_FOUND);
      return r;
    }
    if (!last && !entry->isDirectory) return Fail(r, ERROR_PATH_NOT_FOUND);
    if (need == DosNameNeed::Wanted) r.parts.push_back(entry->dosName);
    folder = (folder == "/" ? "" : folder) + "/" + entry->hostName;
    r.isDirectory = entry->isDirectory;
    throughLinks = throughLinks || entry->isLink;
  }
  r.host = folder;
  if (!StaysOnDrive(r, throughLinks)) return Fail(r, ERROR_PATH_NOT_FOUND);
  return r;
}

}  // namespace w16
