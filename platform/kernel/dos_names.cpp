#include "platform/kernel/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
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

std::string MakeAlias(const DosEntry& e, const std::set<std::string>& taken) {
  const auto [base, ext] = AliasParts(e);
  for (unsigned n = 1;; ++n) {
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
  for (DosEntry& e : entries) {
    if (!e.dosName.empty()) continue;
    e.dosName = MakeAlias(e, taken);
    taken.insert(e.dosName);
  }
  std::sort(entries.begin(), entries.end(), DirectoryOrder);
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
  out.clear();
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(hostFolder.c_str()), ::closedir);
  if (!dir) return false;
  while (const dirent* d = ::readdir(dir.get())) {
    const std::string name = d->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir.get()), name.c_str(), &st, 0) != 0) continue;
    DosEntry e;
    e.hostName = name;
    e.longName = HostNameToAnsi(name);
    e.isDirectory = S_ISDIR(st.st_mode);
    e.mode = st.st_mode;
    e.size = st.st_size;
    e.mtime = st.st_mtime;
    out.push_back(std::move(e));
  }
  GiveNames(out);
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
