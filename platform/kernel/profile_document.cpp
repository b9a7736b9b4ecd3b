/*
 * Finds values in INI text and produces changed copies of it. A document owns its text, and names,
 * values and byte offsets all refer to it, so they last only as long as the document. Early value
 * lookups run a ValueScan over the lines; later ones, and section or entry lookups, go through a
 * single parse that fills the section list and its name index. Both ways must split and trim lines
 * alike, or an answer would depend on how many lookups came before. Const lookups update counters
 * and indexes without a lock, so threads sharing a document must take turns.
 */
#include "platform/kernel/profile_document.h"

#include <cstring>

namespace w16 {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A line without its ending: LF or CR LF (a CR without LF is part of the line).
std::string_view LineContent(std::string_view line) {
  if (line.empty() || line.back() != '\n') return line;
  line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Editors that save UTF-8 may put a byte-order mark first. It is not part of the first
// line (else it would hide the first section), and a write keeps it where it is.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
std::size_t ByteOrderMarkSize(std::string_view text) {
  return text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

}  // namespace

// Folds case exactly as EqualNoCase does: names that compare equal must hash alike, or the index
// would miss them.
std::size_t CaseInsensitiveHash::operator()(std::string_view s) const noexcept {
  std::size_t h = 14695981039346656037ull;  // FNV-1a
  for (char c : s) {
    h ^= static_cast<unsigned char>(LowerAscii(c));
    h *= 1099511628211ull;
  }
  return h;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

bool CaseInsensitiveEqual::operator()(std::string_view a, std::string_view b) const noexcept {
  return EqualNoCase(a, b);
}

// The result is a view into the same bytes, never a copy; Build subtracts pointers of such views
// to get offsets into the text.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::shared_ptr<const ProfileDocument> ProfileDocument::Parse(std::string text) {
  auto doc = ForLookups(std::move(text));
  doc->EnsureBuilt();
  return doc;
}

std::shared_ptr<const ProfileDocument> ProfileDocument::ForLookups(std::string text) {
  // The constructor is private, so std::make_shared could not call it.
  std::shared_ptr<ProfileDocument> doc(new ProfileDocument());
  doc->text_ = std::move(text);
  return doc;
}

void ProfileDocument::EnsureBuilt() const {
  if (built_) return;
  built_ = true;
  Build();
}

void ProfileDocument::Build() const {
  const char* base = text_.data();
  const std::size_t size = text_.size();

  // The first line alone decides: "a\r\nb\n" gives CR LF. Text without any LF keeps the CR LF
  // default.
  if (const void* lf = std::memchr(base, '\n', size)) {
    std::size_t at = static_cast<std::size_t>(static_cast<const char*>(lf) - base);
    lineEnding_ = (at > 0 && base[at - 1] == '\r') ? "\r\n" : "\n";
  }

  ProfileSection* current = nullptr;
  bool inFirstBlock = false;
  std::size_t pos = ByteOrderMarkSize(text_);
  while (pos < size) {
    const void* lf = std::memchr(base + pos, '\n', size - pos);
    std::size_t contentEnd = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - base) : size;
    const std::size_t lineEnd = lf ? contentEnd + 1 : size;
    // The contentEnd > pos test keeps an empty line from looking at the byte before its own start,
    // which for the first line lies outside the text.
    if (lf && contentEnd > pos && base[contentEnd - 1] == '\r') --contentEnd;
    std::string_view line = TrimBlanks(std::string_view(base + pos, contentEnd - pos));

    if (!line.empty() && line.front() == '[') {
      std::string_view name = line.substr(1);
      // Without a "]" find gives npos, and substr then takes the rest of the line.
      name = TrimBlanks(name.substr(0, name.find(']')));
      // A repeated header finds the index stored by the first one, so its keys join that section.
      // Indexes are stored because growing the vector moves the sections.
      auto [it, added] = sectionByName_.try_emplace(name, sections_.size());
      if (added) {
        sections_.emplace_back();
        sections_.back().name = name;
        sections_.back().insertAt = lineEnd;
        sections_.back().insertNeedsLineEnding = lf == nullptr;
      }
      // This pointer stays valid until the next header, the only place where sections_ grows.
      current = &sections_[it->second];
      inFirstBlock = added;
    } else if (current != nullptr && !line.empty()) {
      std::size_t eq = line.find('=');
      std::string_view name = eq == std::string_view::npos ? std::string_view() : TrimBlanks(line.substr(0, eq));
      if (!name.empty()) {
        std::string_view value = TrimBlanks(line.substr(eq + 1));
        // The value's offsets: after the "=" and its blanks, or right after "=" when empty.
        const std::size_t afterEq = static_cast<std::size_t>(line.data() + eq + 1 - base);
        // For "k = v\n" at the start of the text the value spans 4 to 5 and the line ends at 6.
        // For "k=  \n" the value is the empty range at 2, so a write goes right after the "=".
        const std::size_t vBegin = value.empty() ? afterEq : static_cast<std::size_t>(value.data() - base);
        ProfileEntry entry{name, value, vBegin, vBegin + value.size(), lineEnd, lf != nullptr, name.front() == ';'};
        current->entries.push_back(entry);
        if (inFirstBlock) {
          // Only key lines move the insertion point. In "[A]\nx=1\n\n[B]" it ends at 8, so a new
          // key lands before the blank line that separates the sections.
          current->insertAt = lineEnd;
          current->insertNeedsLineEnding = lf == nullptr;
        }
      }
    }
    pos = lineEnd;
  }
}

const ProfileSection* ProfileDocument::FindSection(std::string_view name) const {
  EnsureBuilt();
  auto it = sectionByName_.find(TrimBlanks(name));
  return it == sectionByName_.end() ? nullptr : &sections_[it->second];
}

const ProfileEntry* ProfileDocument::FindEntry(std::string_view section, std::string_view key) const {
  const ProfileSection* s = FindSection(section);
  if (s == nullptr) return nullptr;
  return s->Find(TrimBlanks(key));
}

std::optional<std::string_view> ProfileDocument::FindValue(std::string_view section, std::string_view key) const {
  key = TrimBlanks(key);
  if (key.empty()) return std::nullopt;
  // The first eight lookups scan; the ninth falls through to FindEntry, which parses the text. On
  // a document already built the counter is left alone.
  if (!built_ && ++scans_ <= kScansBeforeParse) return ScanForValue(TrimBlanks(section), key);
  const ProfileEntry* e = FindEntry(section, key);
  if (e == nullptr) return std::nullopt;
  return e->value;
}

// The lines are read as Build reads them, up to the first key line that matches.
std::optional<std::string_view> ProfileDocument::ScanForValue(std::string_view section, std::string_view key) const {
  ValueScan scan(section, key);
  const char* base = text_.data();
  const std::size_t size = text_.size();
  for (std::size_t pos = ValueScan::TextStart(text_); pos < size;) {
    const void* lf = std::memchr(base + pos, '\n', size - pos);
    // Unlike Build, this keeps the line ending in the piece handed on, because ValueScan strips it
    // itself.
    const std::size_t lineEnd = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - base) + 1 : size;
    if (auto value = scan.Line(std::string_view(base + pos, lineEnd - pos))) return value;
    pos = lineEnd;
  }
  return std::nullopt;
}

std::optional<std::string_view> ValueScan::Line(std::string_view line) {
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  // An empty key never matches, and leaving here also keeps key_.front() below valid.
  if (line.empty() || key_.empty()) return std::nullopt;
  if (line.front() == '[') {
    Header(line);
    return std::nullopt;
  }
  // Most lines of a large file are other keys: their first character tells them apart.
  if (!inSection_ || LowerAscii(line.front()) != LowerAscii(key_.front())) return std::nullopt;
  return KeyLineValue(line, key_);
}

void ValueScan::Header(std::string_view line) {
  // Callers have already removed leading blanks, so the first character is the "[" that substr
  // drops.
  std::string_view name = TrimBlanks(LineContent(line).substr(1));
  inSection_ = EqualNoCase(TrimBlanks(name.substr(0, name.find(']'))), section_);
}

// Comment keys are returned too, as ";a" for ";a=b", and "=x" gives an empty key rather than
// nullopt.
std::optional<std::string_view> ValueScan::SectionKey(std::string_view line) {
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  if (line.empty()) return std::nullopt;
  if (line.front() == '[') {
    Header(line);
    return std::nullopt;
  }
  if (!inSection_) return std::nullopt;
  // The line's ending holds no "=": the key is what comes before the first one.
  const void* eq = std::memchr(line.data(), '=', line.size());
  if (!eq) return std::nullopt;
  std::string_view key = line.substr(0, static_cast<std::size_t>(static_cast<const char*>(eq) - line.data()));
  while (!key.empty() && IsBlank(key.back())) key.remove_suffix(1);
  return key;
}

// Knows nothing of sections: the caller must already have established that the line belongs to the
// right one.
std::optional<std::string_view> ValueScan::KeyLineValue(std::string_view line, std::string_view key) {
  line = TrimBlanks(LineContent(line));
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos || !EqualNoCase(TrimBlanks(line.substr(0, eq)), TrimBlanks(key))) return std::nullopt;
  return TrimBlanks(line.substr(eq + 1));
}

std::size_t ValueScan::TextStart(std::string_view text) { return ByteOrderMarkSize(text); }

// Expects a key already trimmed, as FindEntry passes it. The ninth lookup builds the index, where
// try_emplace keeps the first of several equal names, so scan and index give the same entry.
const ProfileEntry* ProfileSection::Find(std::string_view key) const {
  if (firstByName_.empty() && ++lookups_ <= kLookupsBeforeIndex) {
    for (const ProfileEntry& e : entries)
      if (EqualNoCase(e.name, key)) return &e;
    return nullptr;
  }
  if (firstByName_.empty()) {
    firstByName_.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) firstByName_.try_emplace(entries[i].name, i);
  }
  auto it = firstByName_.find(key);
  return it == firstByName_.end() ? nullptr : &entries[it->second];
}

std::string ProfileDocument::WithValue(std::string_view section, std::string_view key,
                                       std::string_view value) const {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  value = TrimBlanks(value);
  std::string out = text_;
  // This lookup also parses the document if needed, which must happen before lineEnding_ is used
  // below. The offsets fit out because it is still an exact copy of text_.
  if (const ProfileEntry* e = FindEntry(section, key)) {
    out.replace(e->valueBegin, e->valueEnd - e->valueBegin, value);
    return out;
  }
  std::string keyLine;
  keyLine.append(key).append("=").append(value).append(lineEnding_);
  if (const ProfileSection* s = FindSection(section)) {
    // When the insertion point is an unfinished last line, that line is ended first: adding y=2 to
    // "[A]\nx=1" gives "[A]\nx=1\ny=2\n".
    if (s->insertNeedsLineEnding) keyLine.insert(0, lineEnding_);
    out.insert(s->insertAt, keyLine);
    return out;
  }
  // A blank line sets the new section off from what precedes it, but text that is empty or only a
  // byte-order mark gets none.
  if (out.size() > ByteOrderMarkSize(out)) {
    if (out.back() != '\n') out.append(lineEnding_);
    out.append(lineEnding_);
  }
  out.append("[").append(section).append("]").append(lineEnding_).append(keyLine);
  return out;
}

}  // namespace w16
