#include "platform/kernel/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <unordered_map>

#include "platform/kernel/atomic_file.h"
#include "platform/kernel/far_lines.h"
#include "platform/kernel/folder_lock.h"
#include "platform/kernel/line_starts.h"
#include "platform/kernel/lookup_memo.h"
#include "platform/kernel/profile_document.h"
#include "platform/kernel/section_index.h"

namespace w16 {

namespace {

// File stamps advance in clock ticks, so a file changed within a tick of being read could
// change again with the same stamp. Such an entry is not trusted (as a version-control
// index treats "racily clean" files) until a read made well after the stamp.
constexpr std::int64_t kRacyWindowNs = 50'000'000;

struct CacheEntry {
  FileStamp identity;
  bool trusted = false;
  std::shared_ptr<const ProfileDocument> doc;  // none while the file is only read in pieces
  int lookupsInPieces = 0;
};

constexpr std::size_t kCacheFiles = 32;
std::unordered_map<std::string, CacheEntry>& Cache() {
  static std::unordered_map<std::string, CacheEntry> cache;
  return cache;
}

std::shared_ptr<const ProfileDocument> EmptyDocument() {
  static const auto empty = ProfileDocument::Parse(std::string());
  return empty;
}

// The file's document, given what stat said of it (null: it could not be examined).
std::shared_ptr<const ProfileDocument> Load(const std::string& path, const struct stat* examined) {
  auto& cache = Cache();
  if (examined == nullptr || !S_ISREG(examined->st_mode)) {
    cache.erase(path);
    return EmptyDocument();
  }
  const struct stat& st = *examined;
  auto it = cache.find(path);
  if (it != cache.end() && it->second.doc && it->second.trusted && it->second.identity == StampOf(st))
    return it->second.doc;

  const std::int64_t readAt = NowNs();
  std::string text;
  if (!ReadWholeFile(path, text)) return EmptyDocument();
  // Key the entry by what was read, not by the earlier stat: the file may have changed.
  struct stat readSt {};
  if (::stat(path.c_str(), &readSt) != 0) return ProfileDocument::Parse(std::move(text));
  const FileStamp identity = StampOf(readSt);

  // A file that reads as the entry's text (a file not yet trusted, read again) keeps its
  // document and whatever lookups have learned of it.
  const bool same = it != cache.end() && it->second.doc && it->second.identity == identity &&
                    it->second.doc->text() == text;
  auto doc = same ? it->second.doc : ProfileDocument::ForLookups(std::move(text));
  if (cache.size() >= kCacheFiles && it == cache.end()) cache.clear();
  CacheEntry& entry = cache[path];
  entry.identity = identity;
  entry.trusted = identity == StampOf(st) && identity.mtimeNs + kRacyWindowNs < readAt;
  entry.doc = std::move(doc);
  return entry.doc;
}

std::shared_ptr<const ProfileDocument> Load(const std::string& path) {
  struct stat st {};
  return Load(path, ::stat(path.c_str(), &st) == 0 ? &st : nullptr);
}

// A large file is not read whole for a program's first few lookups (the launcher reads
// two or three keys of a settings file that may hold a hundred thousand discs): each of
// them reads the file in pieces up to its key, holding a piece at a time. Lookups beyond
// those read the file whole and keep it, as for a small file.
constexpr off_t kReadInPiecesFrom = 1 << 20;
constexpr int kLookupsInPieces = 4;
constexpr std::size_t kPieceSize = 1 << 16;

// What a lookup found by reading a file in pieces.
struct PieceLookup {
  bool read = false;                  // false: the file could not be read
  std::optional<std::string> value;   // the key's value
  off_t lineStart = 0;                // where the key's line starts in the file
};

// A first reading of a file this large leaves its far part to a second thread, which keeps
// the lines that may matter to the lookup in up to this many bytes. The far part is the
// last two fifths: the second thread starts later and reads more slowly while the first
// also reads, and so they end about together.
constexpr off_t kFarPartFrom = 4 << 20;
constexpr std::size_t kFarRoom = 1 << 20;

// Reads on from where the index's last reading stopped, noting every key of the section on
// the way, until the key's line or the end of the file (size bytes when opened).
PieceLookup LookUpInPieces(int fd, off_t size, SectionIndex& index, std::string_view section, std::string_view key) {
  ValueScan scan(section, key);
  scan.ResumeInSection(index.inSection);
  const std::string_view wanted = TrimBlanks(key);
  const std::uint32_t wantedHash = SectionIndex::HashOf(wanted);
  // Lines that can be neither a header nor a key the index notes are passed over unread.
  const std::string_view firsts = index.LineFirsts();
  PieceLookup lookup;
  // Notes a line (with its ending) that starts at `start` in the file: true for the key's.
  const auto takeLine = [&](std::string_view line, off_t start) {
    const auto found = scan.SectionKey(line);
    if (!found || index.Add(*found, start) != wantedHash || !EqualNoCase(*found, wanted)) return false;
    lookup.value = std::string(*ValueScan::KeyLineValue(line, key));
    lookup.lineStart = start;
    index.readTo = start + static_cast<off_t>(line.size());
    index.inSection = true;
    return true;
  };
  // Reads the file from `from` (a line's start) to `to` (-1: its end) in pieces; where the
  // reading stopped, or -1 on a read error.
  const auto readPart = [&](off_t from, off_t to) -> off_t {
    off_t textStart = from;
    const bool read = ReadFileInPieces(fd, from, to, kPieceSize, [&](std::string_view text, bool end) -> std::size_t {
      const std::size_t start = textStart == 0 ? ValueScan::TextStart(text) : 0;
      const std::size_t used = TakeLinesStartingWith(text, start, end, firsts, [&](std::string_view line, std::size_t at) {
        return takeLine(line, textStart + static_cast<off_t>(at));
      });
      if (used != SIZE_MAX) textStart += static_cast<off_t>(used);
      return used;
    });
    return read ? textStart : -1;
  };

  std::optional<FarLines> far;
  if (index.readTo == 0 && size >= kFarPartFrom && !firsts.empty() && std::thread::hardware_concurrency() > 1)
    far.emplace(fd, size / 5 * 3, std::string(firsts), kFarRoom);
  off_t readTo = readPart(index.readTo, far ? far->begin() : -1);
  if (readTo >= 0 && !lookup.value && far) {
    for (const FarLines::Line& line : far->Lines()) {
      if (takeLine(line.text, line.start)) break;
    }
    if (!lookup.value) readTo = readPart(far->readTo(), -1);
  }
  lookup.read = readTo >= 0;
  if (lookup.read && !lookup.value) {
    index.readTo = readTo;
    index.complete = true;
  }
  return lookup;
}

// The index of the one section of a large file that this process looks keys up in; made
// anew for another file, section or stamp.
SectionIndex& IndexFor(const std::string& path, const FileStamp& file, std::string_view section,
                       std::string_view key) {
  static std::optional<SectionIndex> index;
  if (!index || !index->Of(path, file, section, key)) index.emplace(path, file, section, key);
  return *index;
}

// The value of the key whose line starts at lineStart in the open file, when that line is
// the key's.
std::optional<std::string> ValueOfLineAt(int fd, off_t lineStart, std::string_view key) {
  std::string line;
  char buf[4096];
  for (off_t at = lineStart;;) {
    const ssize_t n = ::pread(fd, buf, sizeof buf, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    const std::string_view got(buf, static_cast<std::size_t>(n));
    const std::size_t lf = got.find('\n');
    line.append(got.substr(0, lf == std::string_view::npos ? got.size() : lf + 1));
    if (lf != std::string_view::npos) break;
    at += n;
  }
  const auto value = ValueScan::KeyLineValue(line, key);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

// A lookup in a large file that is not kept: answered by the memo of earlier lookups when
// it holds the file as it is, else by reading the file in pieces, which the memo then keeps.
std::optional<std::string> LookUpLarge(const std::string& path, std::string_view section, std::string_view key) {
  const std::int64_t readAt = NowNs();
  // The stamp is taken from the open file: a network filesystem checks a file's stamps
  // anew when it is opened, and what is read is then the file the stamp tells of.
  struct stat st {};
  const Fd fd = OpenRegularFile(path, st);
  if (fd.get() < 0) return std::nullopt;
  const FileStamp before = StampOf(st);
  if (const auto memo = RecallLookup(path, before, section, key)) {
    if (!memo->lineStart) return std::nullopt;
    if (auto value = ValueOfLineAt(fd.get(), *memo->lineStart, key)) return value;
  }
  // What earlier lookups in the section read of the file as it is now; then on from there.
  // It is kept for the next lookup only when the stamp will show any change to the file
  // (see StampSettled), and while line starts fit the index's 32 bits.
  SectionIndex own(path, before, section, key);
  const bool kept = st.st_size <= static_cast<off_t>(UINT32_MAX) && StampSettled(before, readAt);
  SectionIndex& index = kept ? IndexFor(path, before, section, key) : own;
  PieceLookup lookup;
  for (const off_t at : index.Candidates(key)) {
    if (auto value = ValueOfLineAt(fd.get(), at, key)) {
      lookup = PieceLookup{true, std::move(value), at};
      break;
    }
  }
  if (!lookup.value) {
    if (index.complete) lookup.read = true;
    else lookup = LookUpInPieces(fd.get(), st.st_size, index, section, key);
  }
  if (!lookup.read) index = SectionIndex(path, FileStamp{}, section, key);
  // A key in the first piece is found as soon as from a memo.
  const bool readOn = !lookup.value || lookup.lineStart >= static_cast<off_t>(kPieceSize);
  if (lookup.read && readOn && ::fstat(fd.get(), &st) == 0)
    RememberLookup(path, before, StampOf(st), readAt, section, key,
                   lookup.value ? std::optional<off_t>(lookup.lineStart) : std::nullopt);
  return std::move(lookup.value);
}

// The value a lookup finds: from the kept document, or by reading the file in pieces.
std::optional<std::string> LookUp(const std::string& path, std::string_view section, std::string_view key) {
  struct stat st {};
  const bool examined = ::stat(path.c_str(), &st) == 0;
  if (examined && S_ISREG(st.st_mode) && st.st_size >= kReadInPiecesFrom) {
    if (Cache().size() >= kCacheFiles && !Cache().contains(path)) Cache().clear();
    CacheEntry& entry = Cache()[path];
    const bool kept = entry.doc && entry.trusted && entry.identity == StampOf(st);
    if (!kept) {
      if (entry.doc || entry.identity != StampOf(st)) entry = CacheEntry{StampOf(st), false, nullptr, 0};
      if (++entry.lookupsInPieces <= kLookupsInPieces) return LookUpLarge(path, section, key);
    }
  }
  const auto value = Load(path, examined ? &st : nullptr)->FindValue(section, key);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

// After this process replaced the file under the folder lock, what it wrote is what the
// file holds: the next lookups use it at once instead of distrusting the fresh stamp. Any
// later write by a w16 program renames a new file into place, which changes the identity.
void RememberOwnWrite(const std::string& path, std::string text) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return;
  if (Cache().size() >= kCacheFiles) Cache().clear();
  Cache()[path] = CacheEntry{StampOf(st), true, ProfileDocument::ForLookups(std::move(text))};
}

std::string CutToRoom(std::string_view text, std::size_t size) {
  if (size == 0) return std::string();
  if (auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  return std::string(text.substr(0, size - 1));
}

bool HasLineBreakOrNul(std::string_view s) {
  return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool StorableAsOneLine(std::string_view section, std::string_view key, std::string_view value) {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  if (section.empty() || key.empty()) return false;
  if (HasLineBreakOrNul(section) || HasLineBreakOrNul(key) || HasLineBreakOrNul(value)) return false;
  if (section.find(']') != std::string_view::npos) return false;
  if (key.find('=') != std::string_view::npos || key.front() == '[') return false;
  return true;
}

}  // namespace

ProfileAccess ProbeProfile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? ProfileAccess::Missing : ProfileAccess::Unreadable;
  if (!S_ISREG(st.st_mode) || ::access(path.c_str(), R_OK) != 0) return ProfileAccess::Unreadable;
  return ProfileAccess::Ok;
}

std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view defaultValue,
                              std::size_t size) {
  const auto value = LookUp(path, section, key);
  return CutToRoom(value ? std::string_view(*value) : defaultValue, size);
}

std::string ReadProfileKeys(const std::string& path, std::string_view section, std::size_t size) {
  std::string list;
  if (auto doc = Load(path); const ProfileSection* s = doc->FindSection(section)) {
    for (const ProfileEntry& e : s->entries) {
      if (e.comment) continue;
      list.append(e.name);
      list.push_back('\0');
      if (list.size() >= size) break;
    }
  }
  list.push_back('\0');
  if (list.size() <= size) return list;
  if (size < 2) return std::string(size, '\0');
  list.resize(size - 2);
  list.append(2, '\0');
  return list;
}

std::vector<std::string> SplitKeyList(std::string_view buffer) {
  std::vector<std::string> names;
  while (!buffer.empty() && buffer.front() != '\0') {
    std::size_t end = buffer.find('\0');
    names.emplace_back(buffer.substr(0, end));
    if (end == std::string_view::npos) break;
    buffer.remove_prefix(end + 1);
  }
  return names;
}

std::uint16_t ReadProfileInt(const std::string& path, std::string_view section,
                             std::string_view key, int defaultValue) {
  const auto value = LookUp(path, section, key);
  if (!value) return static_cast<std::uint16_t>(defaultValue);
  std::uint16_t n = 0;  // 16-bit arithmetic: larger numbers wrap as they always did
  for (char c : *value) {
    if (c < '0' || c > '9') break;
    n = static_cast<std::uint16_t>(n * 10 + (c - '0'));
  }
  return n;
}

FileResult WriteProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view value) {
  if (!StorableAsOneLine(section, key, value)) return {FileResult::NotOneLine, 0};
  const std::string target = WriteTarget(path);
  FolderLock lock(ParentFolder(target));
  if (!lock.held()) return lock.result();
  RemoveDeadWritersTemporaries(target);

  std::string text;
  FileResult read;
  if (!ReadWholeFile(target, text, &read) && !read.Missing()) return read;
  const auto doc = ProfileDocument::Parse(std::move(text));
  const std::string updated = doc->WithValue(section, key, value);
  Cache().erase(path);
  if (!read.Missing() && updated == doc->text()) return {};
  const FileResult written = ReplaceFileAtomically(target, updated);
  if (written) RememberOwnWrite(path, updated);
  return written;
}

}  // namespace w16
