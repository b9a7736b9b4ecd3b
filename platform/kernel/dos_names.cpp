#include "platform/kernel/dos_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/kernel/code_pages.h"
#include "platform/kernel/dos_path.h"
#include "platform/kernel/folder_memo.h"
#include "platform/kernel/profile_document.h"

namespace w16 {

namespace {

constexpr std::size_t kBaseRoom = 8;
constexpr std::size_t kExtensionRoom = 3;

bool ShortNameChar(unsigned char c) {
  return c > 0x20 && std::strchr("\"*+,./:;<=>?[\\]|", c) == nullptr;
}

bool ShortPart(std::string_view part, std::size_t room) {
  return !part.empty() && part.size() <= room &&
         std::all_of(part.begin(), part.end(), [](char c) { return ShortNameChar(static_cast<unsigned char>(c)); });
}

// For aliases: the first `room` characters a DOS name can hold, upper case, the others as
// "_"; blanks and dots left out.
std::string AliasChars(std::string_view ansi, std::size_t room) {
  std::string out;
  for (char c : ansi) {
    if (out.size() == room) break;
    if (c == ' ' || c == '.') continue;
    const bool fits = ShortNameChar(static_cast<unsigned char>(c)) && FitsOem(std::string_view(&c, 1));
    out += fits ? c : '_';
  }
  return UpperAscii(out);
}

// Base and extension of the name an alias is made from: the ANSI form of the host name, or
// the host name with every byte beyond ASCII as "_" when it has none (ansiName null). An
// alias keeps at most six characters of the base, beside "~" and at least one digit.
std::pair<std::string, std::string> AliasParts(std::string_view hostName, const std::string* ansiName) {
  std::string bytes;
  if (!ansiName) {
    for (char c : hostName) bytes += static_cast<unsigned char>(c) < 0x80 ? c : '_';
  }
  std::string_view ansi = ansiName ? std::string_view(*ansiName) : std::string_view(bytes);
  const std::size_t start = ansi.find_first_not_of('.');
  ansi.remove_prefix(start == std::string_view::npos ? ansi.size() : start);
  const std::size_t dot = ansi.rfind('.');
  std::string base = AliasChars(ansi.substr(0, dot), kBaseRoom - 2);
  std::string ext = dot == std::string_view::npos ? "" : AliasChars(ansi.substr(dot + 1), kExtensionRoom);
  if (base.empty()) base = "_";
  return {base, ext};
}

const std::string* AnsiNameOf(const DosEntry& e) { return e.longName ? &*e.longName : nullptr; }

// The ANSI form of a host name, or null when it has none. An ASCII name is its own ANSI
// form: most names are, and a lookup tells about them without converting them.
const std::string* AnsiNameOf(const std::string& hostName, std::optional<std::string>& converted) {
  const bool ascii =
      std::all_of(hostName.begin(), hostName.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return &hostName;
  converted = HostNameToAnsi(hostName);
  return converted ? &*converted : nullptr;
}

// What an entry's alias begins and ends with: the first character of its base, and its
// extension. Names of different kinds never meet: an alias can only be taken by an entry
// of its kind, or by a real 8.3 name, which has the kind of its own alias.
using AliasKind = std::pair<char, std::string>;

AliasKind KindOf(std::string_view hostName, const std::string* ansiName) {
  auto [base, ext] = AliasParts(hostName, ansiName);
  return {base.front(), std::move(ext)};
}

// The aliases of one folder as they are handed out. An alias is its base cut so that "~"
// and the number fit, so the names of one cut base, one extension and one width of number
// form a group, and an alias takes the lowest free number of the first group that has one.
// Names in the folder only ever become taken while names are handed out, so each group
// goes on from where its last search stopped, and each kind of alias from the first group
// that was not full: every taken name is passed over at most once, however many names of
// the folder share a beginning.
class AliasBook {
 public:
  explicit AliasBook(std::size_t names) { taken_.reserve(names); }

  // False when the name was taken already.
  bool Take(const std::string& name) { return taken_.insert(name).second; }

  std::string TakeAlias(const std::string& base, const std::string& ext) {
    std::size_t& width = firstWidth_.try_emplace(ext + "." + base, 1).first->second;
    for (;; ++width) {
      const std::string prefix = base.substr(0, kBaseRoom - std::min(width + 1, kBaseRoom - 1));
      const std::uint64_t first = Power10(width - 1), end = first * 10;
      std::uint64_t& n = next_.try_emplace(std::to_string(width) + "." + ext + "." + prefix, first).first->second;
      for (; n < end; ++n) {
        std::string name = prefix + "~" + std::to_string(n);
        if (!ext.empty()) name += "." + ext;
        if (Take(name)) return name;
      }
    }
  }

 private:
  static std::uint64_t Power10(std::size_t e) {
    std::uint64_t p = 1;
    while (e--) p *= 10;
    return p;
  }

  std::unordered_set<std::string> taken_;
  std::unordered_map<std::string, std::uint64_t> next_;     // group -> lowest number maybe free
  std::unordered_map<std::string, std::size_t> firstWidth_;  // kind -> first group not full
};

// A disc's directory is ordered by base name, then extension.
bool DirectoryOrder(const DosEntry& a, const DosEntry& b) {
  const auto split = [](std::string_view n) {
    const std::size_t dot = n.find('.');
    return dot == std::string_view::npos ? std::pair(n, std::string_view()) : std::pair(n.substr(0, dot), n.substr(dot + 1));
  };
  return split(a.dosName) < split(b.dosName);
}

// Real 8.3 names are given out first, then aliases, each in the byte order of the host
// names.
void GiveNames(std::vector<DosEntry>& entries) {
  std::vector<DosEntry*> byHost;
  byHost.reserve(entries.size());
  for (DosEntry& e : entries) byHost.push_back(&e);
  std::sort(byHost.begin(), byHost.end(), [](const DosEntry* a, const DosEntry* b) { return a->hostName < b->hostName; });
  AliasBook book(entries.size());
  for (DosEntry* e : byHost) {
    if (!e->longName) continue;
    auto name = ShortName(*e->longName);
    if (name && book.Take(*name)) e->dosName = std::move(*name);
  }
  for (DosEntry* e : byHost) {
    if (!e->dosName.empty()) continue;
    const auto [base, ext] = AliasParts(e->hostName, AnsiNameOf(*e));
    e->dosName = book.TakeAlias(base, ext);
  }
}

// Fills in what the entry's host file says of itself; false when it cannot be examined (a
// dangling link), as a listing leaves such an entry out.
bool Examine(int folderFd, const char* name, DosEntry& e) {
  struct stat st {};
  // The entry itself first: whether it is a link tells whether a path through it can lead
  // off its drive.
  if (::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  e.isLink = S_ISLNK(st.st_mode);
  if (e.isLink && ::fstatat(folderFd, name, &st, 0) != 0) return false;
  e.isDirectory = S_ISDIR(st.st_mode);
  e.mode = st.st_mode;
  e.size = st.st_size;
  e.mtime = st.st_mtime;
  return true;
}

bool Examine(const std::string& hostFolder, DosEntry& e) {
  return Examine(AT_FDCWD, (hostFolder + "/" + e.hostName).c_str(), e);
}

// The entries of the folder's names with their DOS names, in no particular order.
// examineEvery: each entry's host file is examined; otherwise only those whose kind the
// folder does not tell (links, and every entry on filesystems that keep no kinds), which a
// lookup needs to leave out the ones that cannot be examined, as a listing does; the others
// take their kind from the folder. examinedAny tells whether any entry was examined: the
// names of such entries can change while the folder does not (a link's target goes).
void NameEntries(const std::string& hostFolder, const FolderNames& names, std::vector<DosEntry>& out,
                 bool examineEvery, const std::optional<AliasKind>& onlyKind, bool& examinedAny) {
  out.clear();
  examinedAny = false;
  int folderFd = -1;
  out.reserve(onlyKind ? 0 : names.names.size());
  for (const FolderName& name : names.names) {
    std::optional<std::string> converted;
    const std::string* ansi = AnsiNameOf(name.hostName, converted);
    if (onlyKind && KindOf(name.hostName, ansi) != *onlyKind) continue;
    DosEntry& e = out.emplace_back();
    if (ansi) e.longName = *ansi;
    e.hostName = name.hostName;
    const bool kindKnown = name.type != DT_UNKNOWN && name.type != DT_LNK;
    if (examineEvery || !kindKnown) {
      examinedAny = true;
      if (folderFd < 0) folderFd = ::open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (!Examine(folderFd < 0 ? AT_FDCWD : folderFd,
                   folderFd < 0 ? (hostFolder + "/" + e.hostName).c_str() : e.hostName.c_str(), e)) {
        out.pop_back();
      }
    } else {
      e.isDirectory = name.type == DT_DIR;
    }
  }
  if (folderFd >= 0) ::close(folderFd);
  GiveNames(out);
}

// The entries of the folder whose long name is the given name without regard to case,
// with their host and long names only.
void LongNamesakes(const FolderNames& names, std::string_view ansiName, std::vector<DosEntry>& out) {
  for (const FolderName& name : names.names) {
    std::optional<std::string> converted;
    const std::string* ansi = AnsiNameOf(name.hostName, converted);
    if (!ansi || !EqualNoCase(*ansi, ansiName)) continue;
    DosEntry& e = out.emplace_back();
    e.longName = *ansi;
    e.hostName = name.hostName;
  }
}

// The entry the name names among the folder's entries of one kind. The named entries are
// kept with the folder's names for the next lookup of that kind, unless naming them had
// to examine entries, whose state the folder's stamp does not tell.
std::optional<DosEntry> FindOfKind(const std::string& hostFolder, FolderNames& names, const AliasKind& kind,
                                   std::string_view ansiName) {
  std::lock_guard lock(names.namedMutex);
  if (const auto it = names.named.find(kind); it != names.named.end()) return FindDosEntry(it->second, ansiName);
  std::vector<DosEntry> entries;
  bool examinedAny = false;
  NameEntries(hostFolder, names, entries, false, kind, examinedAny);
  auto found = FindDosEntry(entries, ansiName);
  if (!examinedAny) names.named.emplace(kind, std::move(entries));
  return found;
}

}  // namespace

std::optional<std::string> ShortName(std::string_view ansiName) {
  if (ansiName.size() > kBaseRoom + 1 + kExtensionRoom || !FitsOem(ansiName)) return std::nullopt;
  const std::size_t dot = ansiName.find('.');
  const std::string_view base = ansiName.substr(0, dot);
  if (!ShortPart(base, kBaseRoom)) return std::nullopt;
  if (dot != std::string_view::npos && !ShortPart(ansiName.substr(dot + 1), kExtensionRoom)) return std::nullopt;
  return UpperAscii(ansiName);
}

bool ListDosEntries(const std::string& hostFolder, std::vector<DosEntry>& out) {
  const auto names = ReadFolderNames(hostFolder);
  if (!names) return false;
  bool examinedAny = false;
  NameEntries(hostFolder, *names, out, true, std::nullopt, examinedAny);
  std::sort(out.begin(), out.end(), DirectoryOrder);
  return true;
}

bool LookUpDosEntry(const std::string& hostFolder, std::string_view ansiName, std::optional<DosEntry>& found,
                    DosNameNeed need) {
  found.reset();
  // No 8.3 name or alias equals a name that is no 8.3 name and has no "~", so such a name
  // can only be a long name; when one entry has it, which entry is meant needs no DOS names.
  const auto names = ReadFolderNames(hostFolder);
  if (!names) return false;
  if (need == DosNameNeed::HostOnly && !ShortName(ansiName) && ansiName.find('~') == std::string_view::npos) {
    std::vector<DosEntry> namesakes;
    LongNamesakes(*names, ansiName, namesakes);
    if (namesakes.size() == 1 && Examine(hostFolder, namesakes.front())) found = std::move(namesakes.front());
    if (namesakes.size() < 2) return true;
  }
  // Only the entries whose names can meet the name asked for are named: those of its kind,
  // which hold its namesakes and every entry that can take a number of its alias groups.
  const std::string asked(ansiName);
  found = FindOfKind(hostFolder, *names, KindOf(asked, &asked), ansiName);
  if (found && !Examine(hostFolder, *found)) found.reset();
  return true;
}

std::optional<DosEntry> FindDosEntry(const std::vector<DosEntry>& entries, std::string_view ansiName) {
  for (const DosEntry& e : entries) {
    if (EqualNoCase(e.dosName, ansiName)) return e;
  }
  // Long names that differ in case only: the first in directory order.
  const DosEntry* first = nullptr;
  for (const DosEntry& e : entries) {
    if (e.longName && EqualNoCase(*e.longName, ansiName) && (!first || DirectoryOrder(e, *first))) first = &e;
  }
  if (first) return *first;
  return std::nullopt;
}

}  // namespace w16
