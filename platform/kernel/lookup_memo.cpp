/*
 * Stores the results of key lookups as a small text file per settings file and answers repeated
 * ones from it. Both entry points trim the names, derive the memo's path from the settings file's
 * path, then load and parse the memo. Recalling answers only if the stored stamp equals the
 * caller's; remembering starts an empty memo if it differs, adds the lookup at the end and
 * replaces the whole file. Nothing is held in memory between calls.
 */
#include "platform/kernel/lookup_memo.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/kernel/atomic_file.h"
#include "platform/kernel/profile_document.h"
#include "platform/kernel/w16_root.h"

namespace w16 {

namespace {

// Parse rejects a memo that starts with anything else, so a changed layout needs a changed line
// here.
constexpr std::string_view kFirstLine = "w16 lookups 1\n";
// A memo holds the latest lookups of its file; a program asks for a few keys at start-up.
constexpr std::size_t kMostLookups = 64;
// Names longer than this are looked up without a memo.
constexpr std::size_t kLongestNames = 1024;
// A memo larger than its lookups can make is none.
constexpr off_t kLargestMemo = 256 << 10;
struct Lookup {
  std::string section;
  std::string key;
  std::optional<off_t> lineStart;
};

struct Memo {
  FileStamp file;
  std::vector<Lookup> lookups;
};

// Two paths with the same hash would share a memo; the device and inode in its stamp then keep one
// file's answers from serving the other.
std::string MemoPath(const std::string& path) {
  // FNV-1a of the file's path: one memo per settings file, replaced when the file changes.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : path) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  char name[17];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
  return XdgFolder("XDG_CACHE_HOME", "/.cache") + "/w16/lookups/" + name;
}

// Reads numbers and names off a memo's text; any text it does not expect fails it.
class MemoReader {
 public:
  explicit MemoReader(std::string_view text) : text_(text) {}

  template <typename Number>
  bool Read(Number& n, char after) {
    const auto [end, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), n);
    // The number must be followed by the expected separator; the test for the text's end comes
    // before *end is read.
    if (ec != std::errc() || end == text_.data() + text_.size() || *end != after) return false;
    text_.remove_prefix(static_cast<std::size_t>(end - text_.data()) + 1);
    return true;
  }
  bool Take(std::string_view expected) {
    if (!text_.starts_with(expected)) return false;
    text_.remove_prefix(expected.size());
    return true;
  }
  bool Take(std::size_t size, std::string& out) {
    if (size > text_.size()) return false;
    out = text_.substr(0, size);
    text_.remove_prefix(size);
    return true;
  }
  bool AtEnd() const { return text_.empty(); }

 private:
  std::string_view text_;
};

// A record gives both name lengths before the names, so these may hold blanks: "120 4 5 BootShell"
// is section Boot, key Shell, line start 120, and "- 4 5 BootShell" the same key missing. One
// malformed or cut record rejects the whole memo.
std::optional<Memo> Parse(std::string_view text) {
  MemoReader r(text);
  Memo memo;
  FileStamp& f = memo.file;
  if (!r.Take(kFirstLine) || !r.Read(f.dev, ' ') || !r.Read(f.ino, ' ') || !r.Read(f.size, ' ') ||
      !r.Read(f.mtimeNs, ' ') || !r.Read(f.ctimeNs, '\n'))
    return std::nullopt;
  while (!r.AtEnd()) {
    Lookup& l = memo.lookups.emplace_back();
    std::size_t sectionSize = 0, keySize = 0;
    if (r.Take("- ")) {
      l.lineStart.reset();
    } else if (off_t start = 0; r.Read(start, ' ') && start >= 0) {
      l.lineStart = start;
    } else {
      return std::nullopt;
    }
    if (!r.Read(sectionSize, ' ') || !r.Read(keySize, ' ') || !r.Take(sectionSize, l.section) ||
        !r.Take(keySize, l.key) || !r.Take("\n"))
      return std::nullopt;
  }
  return memo;
}

std::string Format(const Memo& memo) {
  const FileStamp& f = memo.file;
  std::string text(kFirstLine);
  text += std::to_string(f.dev) + " " + std::to_string(f.ino) + " " + std::to_string(f.size) + " " +
          std::to_string(f.mtimeNs) + " " + std::to_string(f.ctimeNs) + "\n";
  for (const Lookup& l : memo.lookups) {
    text += l.lineStart ? std::to_string(*l.lineStart) : "-";
    text += " " + std::to_string(l.section.size()) + " " + std::to_string(l.key.size()) + " ";
    text += l.section + l.key + "\n";
  }
  return text;
}

// The size is checked first, so that an oversized file is not read. Sixty-four lookups with 1024
// bytes of names take 65536 bytes plus their numbers, well below the limit.
std::optional<Memo> Load(const std::string& memoPath) {
  struct stat st {};
  std::string text;
  if (::stat(memoPath.c_str(), &st) != 0 || st.st_size > kLargestMemo || !ReadWholeFile(memoPath, text))
    return std::nullopt;
  return Parse(text);
}

bool SameLookup(const Lookup& l, std::string_view section, std::string_view key) {
  return EqualNoCase(l.section, section) && EqualNoCase(l.key, key);
}

}  // namespace

std::optional<RememberedLookup> RecallLookup(const std::string& path, const FileStamp& file,
                                             std::string_view section, std::string_view key) {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  const auto memo = Load(MemoPath(path));
  if (!memo || memo->file != file) return std::nullopt;
  for (const Lookup& l : memo->lookups) {
    // An empty lineStart inside the result means the key is known to be missing; nullopt below
    // means the file must be read.
    if (SameLookup(l, section, key)) return RememberedLookup{l.lineStart};
  }
  return std::nullopt;
}

void RememberLookup(const std::string& path, const FileStamp& before, const FileStamp& after, std::int64_t readAt,
                    std::string_view section, std::string_view key, std::optional<off_t> lineStart) {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  if (before != after || !StampSettled(before, readAt)) return;
  if (section.size() + key.size() > kLongestNames) return;
  const std::string memoPath = MemoPath(path);
  Memo memo = Load(memoPath).value_or(Memo{});
  // Line starts found in other contents are worthless, so a different stamp drops every lookup.
  if (memo.file != before) memo = Memo{before, {}};
  std::erase_if(memo.lookups, [&](const Lookup& l) { return SameLookup(l, section, key); });
  // The same lookup was erased above, so repeating one in a full memo leaves 63 and evicts
  // nothing; a new one pushes out the oldest, at the front.
  if (memo.lookups.size() >= kMostLookups) memo.lookups.erase(memo.lookups.begin());
  memo.lookups.push_back({std::string(section), std::string(key), lineStart});
  std::error_code ec;
  std::filesystem::create_directories(ParentFolder(memoPath), ec);
  // A memo is a cache: one lost or cut short by a crash is not recognised, and the next
  // lookup reads the file.
  ReplaceFileAtomically(memoPath, Format(memo), Durability::Deferred);
}

}  // namespace w16
