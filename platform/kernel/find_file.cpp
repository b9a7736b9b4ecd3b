/*
 * Answers a DOS directory search by gathering every match at the first call. DosFindFirst splits
 * the pattern from its folder, resolves the folder and fills the pending list: label, dot entries,
 * then listed entries. DosFindNext only steps through that list, so later changes in the folder do
 * not show. Names are matched first and turned into OEM when a result is made.
 */
#include "platform/kernel/find_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <limits>

#include "platform/kernel/code_pages.h"
#include "platform/kernel/dos_errors.h"
#include "platform/kernel/dos_names.h"
#include "platform/kernel/dos_path.h"
#include "platform/kernel/dos_resolver.h"
#include "platform/kernel/drives.h"

namespace w16 {

namespace {

constexpr std::size_t kLabelRoom = 11;
constexpr std::size_t kLabelBase = 8;

// A name or pattern as the eleven characters of a directory slot: base and extension
// padded with blanks, "*" filling its part with "?".
std::array<char, 11> SlotForm(std::string_view name) {
  std::array<char, 11> slot;
  slot.fill(' ');
  std::string_view base = name, ext;
  // Split at their first dot, these two would lose it: "." would come out as eleven blanks. They
  // stay whole in the base part instead.
  if (name != "." && name != "..") {
    const std::size_t dot = name.find('.');
    if (dot != std::string_view::npos) {
      base = name.substr(0, dot);
      ext = name.substr(dot + 1);
    }
  }
  const auto fill = [&](std::string_view part, std::size_t at, std::size_t room) {
    for (std::size_t i = 0; i < room && i < part.size(); ++i) {
      if (part[i] == '*') {
        std::fill(slot.begin() + at + i, slot.begin() + at + room, '?');
        return;
      }
      slot[at + i] = UpperAscii(part.substr(i, 1))[0];
    }
  };
  fill(base, 0, 8);
  fill(ext, 8, 3);
  return slot;
}

std::uint8_t AttributesOf(const DosEntry& e) {
  std::uint8_t attrib = e.isDirectory ? ATTR_DIRECTORY : ATTR_ARCHIVE;
  if ((e.mode & S_IWUSR) == 0) attrib |= ATTR_READONLY;
  if (e.hostName.starts_with(".")) attrib |= ATTR_HIDDEN;
  return attrib;
}

bool Wanted(std::uint8_t attrib, std::uint8_t mask) {
  // Read-only and archive bits never keep an entry out. A hidden folder (0x12) searched with mask
  // 0x10 leaves 0x02 over, so it is not wanted.
  const std::uint8_t restricting = attrib & (ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY);
  return (restricting & ~mask) == 0;
}

FoundEntry Found(std::uint8_t attrib, std::time_t mtime, off_t size, std::string_view ansiName) {
  // The result's size field has 32 bits, so a larger file is reported as 4294967295 bytes rather
  // than wrapping round to a small number.
  const auto room = static_cast<off_t>(std::numeric_limits<std::uint32_t>::max());
  return {attrib, ToDosStamp(mtime), static_cast<std::uint32_t>(std::min(size, room)), AnsiToOem(ansiName)};
}

void AddLabel(const ResolvedPath& dir, std::string_view pattern, std::vector<FoundEntry>& out) {
  const std::string label = LabelAs83(DriveLabel(dir.drive));
  if (label.empty() || !MatchesPattern(label, pattern)) return;
  struct stat st {};
  ::stat(dir.host.c_str(), &st);
  out.push_back(Found(ATTR_VOLUME, st.st_mtime, 0, label));
}

void AddDots(const ResolvedPath& dir, std::string_view pattern, std::vector<FoundEntry>& out) {
  struct stat st {};
  ::stat(dir.host.c_str(), &st);
  for (const char* dots : {".", ".."}) {
    if (MatchesPattern(dots, pattern)) out.push_back(Found(ATTR_DIRECTORY, st.st_mtime, 0, dots));
  }
}

int Next(FindState& search, FoundEntry& found) {
  // At the end of the list, found is left as it was.
  if (search.next >= search.pending.size()) return ERROR_NO_MORE_FILES;
  found = std::move(search.pending[search.next++]);
  return ERROR_SUCCESS;
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  const auto n = SlotForm(name);
  const auto p = SlotForm(pattern);
  for (std::size_t i = 0; i < n.size(); ++i) {
    // A "?" also matches the blank padding, so "A?.TXT" finds "A.TXT" as well as "AB.TXT".
    if (p[i] != '?' && p[i] != n[i]) return false;
  }
  return true;
}

std::string LabelAs83(std::string_view ansiLabel) {
  std::string label = UpperAscii(ansiLabel.substr(0, kLabelRoom));
  // These never came back from the platform's search, and a disc is registered under its
  // label as a profile key, which cannot hold them.
  for (char& c : label) {
    // The cast matters where char is signed: accented ANSI letters would be negative there and be
    // taken for control characters.
    if (c == '=' || c == '[' || c == ']' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '_';
  }
  while (!label.empty() && label.back() == ' ') label.pop_back();
  if (label.size() <= kLabelBase) return label;
  return label.substr(0, kLabelBase) + "." + label.substr(kLabelBase);
}

int DosFindFirst(std::string_view oemPattern, std::uint8_t attributes, FindState& search, FoundEntry& found) {
  // Cleared first, so that after any early error DosFindNext finds no matches left over from an
  // earlier search.
  search = FindState();
  char drive = 0;
  std::vector<std::string> parts;
  if (!AbsoluteParts(OemToAnsi(oemPattern), drive, parts, true) || parts.empty()) return ERROR_PATH_NOT_FOUND;
  const std::string pattern = parts.back();
  parts.pop_back();
  // Wildcards are allowed in the last name only; one in a folder's name fails the search.
  if (std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return p.find_first_of("*?") != std::string::npos; }))
    return ERROR_PATH_NOT_FOUND;
  const ResolvedPath dir = ResolveAbsolute(drive, parts);
  if (dir.error != ERROR_SUCCESS) return dir.error;
  if (!dir.exists || !dir.isDirectory) return ERROR_PATH_NOT_FOUND;

  // With the pattern taken off, no parts left means the drive's root.
  if (attributes & ATTR_VOLUME && parts.empty()) AddLabel(dir, pattern, search.pending);
  // A search for the label alone (how a disc is identified) names no entry, so the folder
  // is not listed, however many entries a disc's root holds.
  if (attributes == ATTR_VOLUME) return Next(search, found);
  std::vector<DosEntry> entries;
  if (!ListDosEntries(dir.host, entries)) {
    // Drops a label that may already be pending, so a failed search has nothing to hand out.
    search = FindState();
    return ERROR_PATH_NOT_FOUND;
  }
  if (attributes & ATTR_DIRECTORY && !parts.empty()) AddDots(dir, pattern, search.pending);
  for (const DosEntry& e : entries) {
    const std::uint8_t attrib = AttributesOf(e);
    if (Wanted(attrib, attributes) && MatchesPattern(e.dosName, pattern))
      search.pending.push_back(Found(attrib, e.mtime, e.size, e.dosName));
  }
  return Next(search, found);
}

int DosFindNext(FindState& search, FoundEntry& found) { return Next(search, found); }

}  // namespace w16
