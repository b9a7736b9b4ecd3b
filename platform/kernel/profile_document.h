#pragma once
// A profile (INI) file parsed for lookups and for writes that change one line only.
//
// The rules, where the platform leaves them open:
// - Lines end with LF or CR LF; a file may mix them. A write uses the file's first line
//   ending (CR LF for a new file).
// - Blanks (spaces, tabs) around section names, key names and values are not part of them.
// - A line whose first non-blank character is ";" is a comment: it is never listed among
//   a section's keys. It is still found by a lookup that asks for exactly that name (which
//   then starts with ";"), so that a key such as ";1", the first entry of a disc without a
//   name, can be written and read back. A ";" later in a key name is ordinary ("PHOTOS;1").
// - "[" opens a section; its name runs to the first "]", or to the end of the line when the
//   "]" is missing. Lines before the first section belong to none and are never read.
// - A line without "=" inside a section, and a key line with an empty name, is kept as it
//   is but is neither a key nor listed.
// - Quotes are ordinary characters and stay in the value. Bytes pass through unchanged
//   (Windows-1252 or anything else); a value ends at a NUL byte when it is read.
// - Names are compared without regard to ASCII case. A key that occurs twice is listed
//   twice and looked up as its first occurrence; a section whose header occurs twice is
//   one section whose keys are those of every block, in file order.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace w16 {

struct CaseInsensitiveHash {
  std::size_t operator()(std::string_view s) const noexcept;
};
struct CaseInsensitiveEqual {
  bool operator()(std::string_view a, std::string_view b) const noexcept;
};
bool EqualNoCase(std::string_view a, std::string_view b);
// A letter A to Z in lower case; any other byte as it is. Keys differ in case only there.
char LowerAscii(char c);

struct ProfileEntry {
  std::string_view name;
  std::string_view value;
  std::size_t valueBegin = 0;  // byte offsets of the value in the document's text
  std::size_t valueEnd = 0;
  std::size_t lineEnd = 0;  // offset just after this line's ending (or the end of text)
  bool hasLineEnding = true;
  bool comment = false;  // the name starts with ";": never listed
};

struct ProfileSection {
  std::string_view name;
  std::vector<ProfileEntry> entries;  // every block's entries, in file order
  // Where a new key of this section is written: after the last key of its first block.
  std::size_t insertAt = 0;
  bool insertNeedsLineEnding = false;

  // The entry a lookup of the key finds: its first occurrence.
  const ProfileEntry* Find(std::string_view key) const;

 private:
  // A program reads a few keys of a file once (the launcher at start-up) or many keys of a
  // file it keeps (the installer's script): the first lookups scan, and only a section
  // looked up often gets its index, so a large file is not indexed for three lookups.
  static constexpr int kLookupsBeforeIndex = 8;
  mutable int lookups_ = 0;
  mutable std::unordered_map<std::string_view, std::size_t, CaseInsensitiveHash, CaseInsensitiveEqual>
      firstByName_;  // key name -> index of its first entry, once built
};

class ProfileDocument {
 public:
  // The document keeps its text; the views above point into it, so it is never copied.
  static std::shared_ptr<const ProfileDocument> Parse(std::string text);
  // A document whose lines are only read as lookups need them: each of its first lookups
  // reads the lines up to the first occurrence of its key, so a program that reads two
  // keys of a large file neither parses nor indexes all of it. It is parsed whole once it
  // is asked for a section's key list or for more lookups than that.
  static std::shared_ptr<const ProfileDocument> ForLookups(std::string text);

  ProfileDocument(const ProfileDocument&) = delete;
  ProfileDocument& operator=(const ProfileDocument&) = delete;

  const std::string& text() const { return text_; }
  std::string_view lineEnding() const {
    EnsureBuilt();
    return lineEnding_;
  }
  const ProfileSection* FindSection(std::string_view name) const;
  const ProfileEntry* FindEntry(std::string_view section, std::string_view key) const;
  // The value a lookup of the key finds (its first occurrence in the section), or nullopt.
  std::optional<std::string_view> FindValue(std::string_view section, std::string_view key) const;

  // The text with key set to value: the old value replaced in place, or the key added to
  // its section, or the section added at the end. Every other byte stays as it was.
  std::string WithValue(std::string_view section, std::string_view key,
                        std::string_view value) const;

 private:
  ProfileDocument() = default;
  void Build() const;
  // Parses the whole text the first time it is needed.
  void EnsureBuilt() const;
  std::optional<std::string_view> ScanForValue(std::string_view section, std::string_view key) const;

  static constexpr int kScansBeforeParse = 8;
  mutable int scans_ = 0;
  mutable bool built_ = false;

  std::string text_;
  mutable std::string_view lineEnding_ = "\r\n";
  mutable std::vector<ProfileSection> sections_;
  mutable std::unordered_map<std::string_view, std::size_t, CaseInsensitiveHash, CaseInsensitiveEqual>
      sectionByName_;
};

// Blanks that are not part of names and values.
std::string_view TrimBlanks(std::string_view s);

// A lookup that reads a document's lines one at a time, as the document reads them, up to
// the first line of the section that holds the key: for a file read in pieces.
class ValueScan {
 public:
  ValueScan(std::string_view section, std::string_view key) : section_(TrimBlanks(section)), key_(TrimBlanks(key)) {}

  // The key's value when this line (with its ending, if it has one) is the key's line.
  std::optional<std::string_view> Line(std::string_view line);

  // The key of this line when it is a key line of the section (its blanks trimmed), and
  // nullopt for any other line; a header line sets whether the lines after it are in the
  // section.
  std::optional<std::string_view> SectionKey(std::string_view line);

  // Whether the line after the last one handed in is in the section; a scan that resumes
  // where another stopped starts from that one's state.
  bool InSection() const { return inSection_; }
  void ResumeInSection(bool inSection) { inSection_ = inSection; }

  // Where the first line starts: after a leading byte-order mark.
  static std::size_t TextStart(std::string_view text);

  // The value of a line of a section when it is the key's line (a key line, not a header).
  static std::optional<std::string_view> KeyLineValue(std::string_view line, std::string_view key);

 private:
  void Header(std::string_view line);

  std::string_view section_;
  std::string_view key_;
  bool inSection_ = false;
};

}  // namespace w16
