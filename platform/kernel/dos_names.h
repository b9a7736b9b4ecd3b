#pragma once
// The DOS names of the entries of a host folder.
//
// A host name that already is an 8.3 name (one to eight characters, optionally a dot and
// one to three more; no blanks, no dot inside the parts, none of " * + , / : ; < = > ? [ \ ]
// |, every character in code page 437) is listed as itself with ASCII letters in upper
// case. Every other name gets an alias of the kind later Windows versions made: the name
// in upper case without blanks and dots, characters DOS names cannot hold made "_", cut so
// that "~" and a number fit into eight characters, and the first three such characters
// after its last dot as the extension ("Read Me First.text" -> "README~1.TEX").
// Entries are taken in the byte order of their host names; real 8.3 names are given out
// first, then each alias takes the lowest number that is still free in the folder. So a
// listing and a later lookup in an unchanged folder always agree.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace w16 {

struct DosEntry {
  std::string hostName;
  std::string dosName;                 // 8.3 name or alias: ANSI, upper case
  std::optional<std::string> longName; // the host name in ANSI, when it has one
  bool isDirectory = false;
  bool isLink = false;  // the host entry is a link; the other fields tell its target
  mode_t mode = 0;
  off_t size = 0;
  time_t mtime = 0;
};

// The 8.3 form of an ANSI name, upper-cased; nullopt when the name is not 8.3.
std::optional<std::string> ShortName(std::string_view ansiName);

// The entries of a host folder ("." and ".." and entries that cannot be examined left
// out), ordered as a disc's directory lists them: by base name, then extension. False when
// the folder cannot be read.
bool ListDosEntries(const std::string& hostFolder, std::vector<DosEntry>& out);

// What a lookup must tell of the entry it finds. Its DOS name is only known once every
// entry of its kind is named; a caller that only reaches the host file does without it,
// and then a name that can only be a long name is found by reading the folder's names.
enum class DosNameNeed { Wanted, HostOnly };

// The entry of a host folder that a DOS name names, as FindDosEntry finds it in the
// folder's listing, without examining every other entry. False when the folder cannot be
// read; found is empty when nothing has that name. With DosNameNeed::HostOnly the found
// entry's dosName may be empty.
bool LookUpDosEntry(const std::string& hostFolder, std::string_view ansiName, std::optional<DosEntry>& found,
                    DosNameNeed need = DosNameNeed::Wanted);

// The entry that a DOS name names: its 8.3 name or alias, or else its long name, without
// regard to case.
std::optional<DosEntry> FindDosEntry(const std::vector<DosEntry>& entries, std::string_view ansiName);

}  // namespace w16
