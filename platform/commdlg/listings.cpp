#include "platform/commdlg/listings.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "platform/commdlg/file_filter.h"
#include "platform/kernel/code_pages.h"
#include "platform/kernel/current_directory.h"
#include "platform/kernel/dos_errors.h"
#include "platform/kernel/dos_names.h"
#include "platform/kernel/dos_path.h"
#include "platform/kernel/dos_resolver.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/find_file.h"
#include "platform/kernel/profile_document.h"

namespace w16 {

namespace {

// The ANSI names of the entries a search finds, with whether each is a directory.
std::map<std::string, bool> Find(const std::string& pattern, std::uint8_t attributes) {
  std::map<std::string, bool> names;
  FindState search;
  FoundEntry found;
  for (int e = DosFindFirst(AnsiToOem(pattern), attributes, search, found); e == ERROR_SUCCESS;
       e = DosFindNext(search, found)) {
    names.emplace(OemToAnsi(found.name), (found.attrib & ATTR_DIRECTORY) != 0);
  }
  return names;
}

// The pattern a search would match names of the current directory with, when the text is
// one name with wildcards; nullopt for any other text, which goes to a search of its own.
std::optional<std::string> NamePattern(const std::string& text) {
  const auto path = ParseDosPath(OemToAnsi(AnsiToOem(text)), true);
  if (!path || path->drive || path->rooted || path->parts.size() != 1 || !HasWildcard(path->parts[0]))
    return std::nullopt;
  return path->parts[0];
}

// The plain files among a search's entries that the host may run, as the list shows them.
// Only what the search found: hidden entries and links the drive does not follow stay out.
std::set<std::string> HostPrograms(const std::map<std::string, bool>& entries);

}  // namespace

std::string LowerAnsi(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto b = static_cast<unsigned char>(c);
    // A-Z, and the accented capitals of Windows-1252 (0xD7 is the multiplication sign).
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) c = static_cast<char>(b + 0x20);
    else if (b == 0x8A || b == 0x8C || b == 0x8E) c = static_cast<char>(b + 0x10);
    else if (b == 0x9F) c = static_cast<char>(0xFF);
  }
  return out;
}

FolderItems ListFolder(const std::vector<std::string>& patterns) {
  // One search of the folder serves both lists; patterns are matched against its names.
  const std::map<std::string, bool> entries = Find("*.*", ATTR_DIRECTORY);
  std::set<std::string> files;
  for (const auto& text : patterns) {
    const auto pattern = NamePattern(text);
    if (!pattern) {
      for (const auto& [name, isDirectory] : Find(text, 0)) files.insert(LowerAnsi(name));
      continue;
    }
    for (const auto& [name, isDirectory] : entries) {
      if (!isDirectory && MatchesPattern(name, *pattern)) files.insert(LowerAnsi(name));
    }
  }
  // Programs of the host need no extension, so a list of programs takes them by their
  // execute bit too.
  if (std::any_of(patterns.begin(), patterns.end(), [](const std::string& p) { return EqualNoCase(p, "*.EXE"); }))
    files.merge(HostPrograms(entries));
  std::set<std::string> directories;
  for (const auto& [name, isDirectory] : entries) {
    if (isDirectory && name != "." && name != "..") directories.insert(LowerAnsi(name));
  }
  FolderItems items;
  items.files.assign(files.begin(), files.end());
  items.directories.assign(directories.begin(), directories.end());
  return items;
}

std::vector<DirectoryLine> DirectoryTree(std::string_view shown, const std::vector<std::string>& subdirectories) {
  const std::size_t root = std::min<std::size_t>(3, shown.size());  // "c:\"
  std::vector<DirectoryLine> lines{{std::string(shown.substr(0, root)), 0, true, "\\"}};
  std::string path;
  for (std::size_t from = root; from < shown.size();) {
    std::size_t end = shown.find('\\', from);
    if (end == std::string_view::npos) end = shown.size();
    const std::string name(shown.substr(from, end - from));
    path += "\\" + name;
    if (!name.empty()) lines.push_back({name, static_cast<int>(lines.size()), true, path});
    from = end + 1;
  }
  const int inner = static_cast<int>(lines.size());
  for (const auto& name : subdirectories) lines.push_back({name, inner, false, name});
  return lines;
}

namespace {

std::set<std::string> HostPrograms(const std::map<std::string, bool>& entries) {
  std::set<std::string> found;
  for (const auto& [name, isDirectory] : entries) {
    if (!isDirectory) found.insert(LowerAnsi(name));
  }
  const ResolvedPath here = ResolveDosPath(".");
  std::vector<DosEntry> listed;
  if (here.error != ERROR_SUCCESS || !ListDosEntries(here.host, listed)) return {};
  std::set<std::string> programs;
  for (const DosEntry& e : listed) {
    const std::string name = LowerAnsi(e.dosName);
    if (S_ISREG(e.mode) && (e.mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0 && found.contains(name)) programs.insert(name);
  }
  return programs;
}

}  // namespace

std::vector<DriveItem> ListDrives() {
  std::vector<DriveItem> items;
  for (const auto& drive : LoadDriveMap()) {
    const std::string label = DriveLabel(drive);
    items.push_back({drive.letter, LowerAnsi(std::string{drive.letter, ':'} + (label.empty() ? "" : " " + label)), drive.kind});
  }
  std::sort(items.begin(), items.end(), [](const DriveItem& a, const DriveItem& b) { return a.letter < b.letter; });
  return items;
}

std::string ShownDirectory() { return LowerAnsi(OemToAnsi(DosGetCurrentDir(0, MAX_PATH))); }

}  // namespace w16
