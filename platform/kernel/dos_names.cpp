#include "platform/kernel/dos_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "platform/kernel/code_pages.h"
#include "platform/kernel/dos_path.h"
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

// For aliases: the name's characters that a DOS name can hold, the others as "_".
std::string AliasChars(std::string_view ansi) {
  std::string out;
  for (char c : ansi) {
    if (c == ' ' || c == '.') continue;
    const bool fits = ShortNameChar(static_cast<unsigned char>(c)) && FitsOem(std::string_view(&c, 1));
    out += fits ? c : '_';
  }
  return UpperAscii(out);
}

// Base and extension of the name an alias is made from.
std::pair<std::string, std::string> AliasParts(const DosEntry& e) {
  std::string ansi = e.longName.value_or("");
  if (!e.longName) {
    for (char c : e.hostName) ansi += static_cast<unsigned char>(c) < 0x80 ? c : '_';
  }
  const std::size_t start = ansi.find_first_not_of('.');
  ansi.erase(0, start == std::string::npos ? ansi.size() : start);
  const std::size_t dot = ansi.rfind('.');
  std::string base = AliasChars(dot == std::string::npos ? ansi : ansi.substr(0, dot));
  std::string ext = dot == std::string::npos ? "" : AliasChars(ansi.substr(dot + 1));
  if (base.empty()) base = "_";
  if (ext.size() > kExtensionRoom) ext.resize(kExtensionRoom);
  return {base, ext};
}

// The number after "~" each alias kind tries next. The names in the folder only ever
// become taken while names are handed out, so a number found taken stays taken and the
// next alias of the same kind can go on from there: the lowest free number, without trying
// every lower one again (which made a folder of many similar names quadratic).
using AliasCounters = std::map<std::pair<std::string, std::string>, unsigned>;

std::string MakeAlias(const DosEntry& e, const std::set<std::string>& taken, AliasCounters& counters) {
  auto kind = counters.try_emplace(AliasParts(e), 1).first;
  const auto& [base, ext] = kind->first;
  unsigned& n = kind->second;
  for (;; ++n) {
    const std::string tail = "~" + std::to_string(n);
    std::string name = base.substr(0, kBaseRoom - std::min(tail.size(), kBaseRoom - 1)) + tail;
    if (!ext.empty()) name += "." + ext;
    if (!taken.contains(name)) return name;
  }
}

// A disc's directory is ordered by base name, then extension.
bool DirectoryOrder(const DosEntry& a, const DosEntry& b) {
  const auto split = [](const std::string& n) {
    const std::size_t dot = n.find('.');
    return dot == std::string::npos ? std::pair(n, std::string())
                                    : std::pair(n.substr(0, dot), n.substr(dot + 1));
  };
  return split(a.dosName) < split(b.dosName);
}

void GiveNames(std::vector<DosEntry>& entries) {
  std::sort(entries.begin(), entries.end(),
            [](const DosEntry& a, const DosEntry& b) { return a.hostName < b.hostName; });
  std::set<std::string> taken;
  for (DosEntry& e : entries) {
    if (!e.longName) continue;
    auto name = ShortName(*e.longName);
    if (name && taken.insert(*name).second) e.dosName = *name;
  }
  AliasCounters counters;
  for (DosEntry& e : entries) {
    if (!e.dosName.empty()) continue;
    e.dosName = MakeAlias(e, taken, counters);
    taken.insert(e.dosName);
  }
  std::sort(entries.begin(), entries.end(), DirectoryOrder);
}

// Fills in what the entry's host file says of itself; false when it cannot be examined (a
// dangling link), as a listing leaves such an entry out.
bool Examine(int folderFd, const char* name, DosEntry& e) {
  struct stat st {};
  if (::fstatat(folderFd, name, &st, 0) != 0) return false;
  e.isDirectory = S_ISDIR(st.st_mode);
  e.mode = st.st_mode;
  e.size = st.st_size;
  e.mtime = st.st_mtime;
  return true;
}

bool Examine(const std::string& hostFolder, DosEntry& e) {
  return Examine(AT_FDCWD, (hostFolder + "/" + e.hostName).c_str(), e);
}

// The folder's entries with their DOS names. examineEvery: each entry's host file is
// examined; otherwise only those whose kind the folder does not tell (links, and every
// entry on filesystems that keep no kinds), which a lookup needs to leave out the ones
// that cannot be examined, as a listing does; the others take their kind from the folder.
bool ReadFolder(const std::string& hostFolder, std::vector<DosEntry>& out, bool examineEvery) {
  out.clear();
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(hostFolder.c_str()), ::closedir);
  if (!dir) return false;
  while (const dirent* d = ::readdir(dir.get())) {
    const std::string name = d->d_name;
    if (name == "." || name == "..") continue;
    DosEntry e;
    e.hostName = name;
    const bool kindKnown = d->d_type != DT_UNKNOWN && d->d_type != DT_LNK;
    if (examineEvery || !kindKnown) {
      if (!Examine(::dirfd(dir.get()), name.c_str(), e)) continue;
    } else {
      e.isDirectory = d->d_type == DT_DIR;
    }
    e.longName = HostNameToAnsi(name);
    out.push_back(std::move(e));
  }
  GiveNames(out);
  return true;
}

}  // namespace

std::optional<std::string> ShortName(std::string_view ansiName) {
  if (!FitsOem(ansiName)) return std::nullopt;
  const std::size_t dot = ansiName.find('.');
  const std::string_view base = ansiName.substr(0, dot);
  if (!ShortPart(base, kBaseRoom)) return std::nullopt;
  if (dot != std::string_view::npos && !ShortPart(ansiName.substr(dot + 1), kExtensionRoom)) return std::nullopt;
  return UpperAscii(ansiName);
}

bool ListDosEntries(const std::string& hostFolder, std::vector<DosEntry>& out) {
  return ReadFolder(hostFolder, out, true);
}

bool LookUpDosEntry(const std::string& hostFolder, std::string_view ansiName, std::optional<DosEntry>& found) {
  found.reset();
  std::vector<DosEntry> entries;
  if (!ReadFolder(hostFolder, entries, false)) return false;
  found = FindDosEntry(entries, ansiName);
  if (found && !Examine(hostFolder, *found)) found.reset();
  return true;
}

std::optional<DosEntry> FindDosEntry(const std::vector<DosEntry>& entries, std::string_view ansiName) {
  for (const DosEntry& e : entries) {
    if (EqualNoCase(e.dosName, ansiName)) return e;
  }
  for (const DosEntry& e : entries) {
    if (e.longName && EqualNoCase(*e.longName, ansiName)) return e;
  }
  return std::nullopt;
}

}  // namespace w16
