#pragma once
// Find-first and find-next over a directory, with the DOS attribute mask. Names are in the
// OEM character set and 8.3 form (see dos_names.h for the aliases of other names).
//
// Entries come in the order a disc's directory lists them: by name. The volume label,
// asked for with ATTR_VOLUME, comes first and only in a drive's root; "." and ".." lead a
// directory other than the root when directories are asked for. Plain files always match;
// hidden entries (host names starting with ".") and directories only when their bit is in
// the mask.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/dos_stamp.h"

namespace w16 {

constexpr std::uint8_t ATTR_READONLY = 0x01;
constexpr std::uint8_t ATTR_HIDDEN = 0x02;
constexpr std::uint8_t ATTR_SYSTEM = 0x04;
constexpr std::uint8_t ATTR_VOLUME = 0x08;
constexpr std::uint8_t ATTR_DIRECTORY = 0x10;
constexpr std::uint8_t ATTR_ARCHIVE = 0x20;
constexpr std::uint8_t ATTR_ANY = 0x3F;

struct FoundEntry {
  std::uint8_t attrib = 0;
  DosStamp stamp;
  std::uint32_t size = 0;
  std::string name;  // OEM, at most 12 characters
};

// The matches still to be handed out by DosFindNext.
struct FindState {
  std::vector<FoundEntry> pending;
  std::size_t next = 0;  // the index of the match DosFindNext hands out next
};

// pattern: an OEM path whose last name may hold * and ?, matched as DOS matches them
// (name and extension apart: "*" matches only names without an extension, "*.*" all).
// ERROR_SUCCESS with the first match, ERROR_NO_MORE_FILES when nothing matches,
// ERROR_PATH_NOT_FOUND, ERROR_INVALID_DRIVE or ERROR_NOT_READY.
int DosFindFirst(std::string_view oemPattern, std::uint8_t attributes, FindState& search, FoundEntry& found);
int DosFindNext(FindState& search, FoundEntry& found);

// A volume label as a directory search gives it: at most 11 characters in upper case,
// with a "." after the eighth when it is longer ("PHOTOS2024A" -> "PHOTOS20.24A"), and
// each "=", "[", "]" and control character as "_".
std::string LabelAs83(std::string_view ansiLabel);

// Whether an 8.3 name matches a DOS pattern.
bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace w16
