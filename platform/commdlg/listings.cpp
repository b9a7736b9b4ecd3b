#include "platform/commdlg/listings.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "platform/kernel/code_pages.h"
#include "platform/kernel/current_directory.h"
#include "platform/kernel/dos_errors.h"
#include "platform/kernel/dos_names.h"
#include "platform/kernel/dos_path.h"
#include "platform/kernel/dos_resolver.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/profile_document.h"
#include "platform/kernel/find_file.h"

namespace w16 {

namespace {

// The ANSI names of the entries a search finds, those with ATTR_DIRECTORY or without it.
std::set<std::string> Find(const std::string& pattern, std::uint8_t attributes, bool directories) {
  std::set<std::string> names;
  FindState search;
  FoundEntry found;
  for (int e = DosFindFirst(AnsiToOem(pattern), attributes, search, found); e == ERROR_SUCCESS;
       e = DosFindNext(search, found)) {
    if (((found.attrib & ATTR_DIRECTORY) != 0) == directories) names.insert(LowerAnsi(OemToAnsi(found.name)));
  }
  return names;
}

// The plain files of the current directory that the host may run, as Find names them.
std::set<std::string> HostPrograms() {
  const ResolvedPath here = ResolveDosPath(".");
  std::vector<DosEntry> entries;
  if (here.error != ERROR_SUCCESS || !ListDosEntries(here.host, entries)) return {};
  std::set<std::string> runnable;
  for (const DosEntry& e : entries) {
    if (S_ISREG(e.mode) && (e.mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) runnable.insert(LowerAnsi(e.dosName));
  }
  // Only what a search lists: hidden entries and links the drive does not follow stay out.
  std::set<std::string> programs;
  for (const std::string& name : Find("*.*", 0, false)) {
    if (runnable.count(name)) programs.insert(name);
  }
  return programs;
}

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

std::vector<std::string> ListFiles(const std::vector<std::string>& patterns) {
  std::set<std::string> names;
  for (const auto& pattern : patterns) names.merge(Find(pattern, 0, false));
  if (std::any_of(patterns.begin(), patterns.end(), [](const std::string& p) { return EqualNoCase(p, "*.EXE"); }))
    names.merge(HostPrograms());
  return {names.begin(), names.end()};
}

std::vector<std::string> ListDirectories() {
  std::set<std::string> names = Find("*.*", ATTR_DIRECTORY, true);
  std::vector<std::string> items;
  // The way up leads the list, whatever the names sort before it.
  if (names.erase("..")) items.push_back("[..]");
  for (const auto& name : names) {
    if (name != ".") items.push_back("[" + name + "]");
  }
  return items;
}

std::string DirectoryOfItem(std::string_view item) {
  if (item.size() >= 2 && item.front() == '[' && item.back() == ']') item = item.substr(1, item.size() - 2);
  return std::string(item);
}

std::vector<DriveItem> ListDrives() {
  std::vector<DriveItem> items;
  for (const auto& drive : LoadDriveMap()) {
    const std::string label = DriveLabel(drive);
    items.push_back({drive.letter, LowerAnsi(std::string{drive.letter, ':'} + (label.empty() ? "" : " " + label))});
  }
  std::sort(items.begin(), items.end(), [](const DriveItem& a, const DriveItem& b) { return a.letter < b.letter; });
  return items;
}

std::string ShownDirectory() { return LowerAnsi(OemToAnsi(DosGetCurrentDir(0, MAX_PATH))); }

}  // namespace w16
