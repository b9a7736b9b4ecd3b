#pragma once
// Where the keys of one section of a large profile file start, as far as lookups have read
// through it. The launcher's first lookups at start-up are all in one section of a
// settings file that may list a hundred thousand discs ("PHOTOS;1", then "PHOTOS;2" to
// find that there is none): the first reads up to its key and notes every key of the
// section on the way that begins with the same letter (in either case); the next such
// lookup answers from what was noted and reads on only from where the first stopped. So
// between them they read the file at most once, and the lines of other keys are passed over
// without being looked at.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/file_stamp.h"

namespace w16 {

class SectionIndex {
 public:
  // An index for lookups of keys that begin as `key` does.
  SectionIndex(std::string path, FileStamp file, std::string_view section, std::string_view key);

  // Whether this index is of that section of that file as it is now, for that key.
  bool Of(const std::string& path, const FileStamp& file, std::string_view section, std::string_view key) const;

  // The first bytes of the lines that may be headers or keys this index notes (none: every
  // line may be).
  std::string_view LineFirsts() const { return std::string_view(firsts_, firstsSize_); }

  // Where the lines of keys that may be this one start, in file order, among the lines read
  // so far (a key's line is only told apart from others of the same hash by reading it).
  std::vector<off_t> Candidates(std::string_view key) const;

  // Notes a key (its blanks trimmed) whose line starts at lineStart; its hash.
  std::uint32_t Add(std::string_view key, off_t lineStart);

  // The hash a key (its blanks trimmed) is noted under: equal for keys that differ in case.
  static std::uint32_t HashOf(std::string_view key);

  off_t readTo = 0;        // where the next lookup reads on
  bool inSection = false;  // whether the line there is in the section
  bool complete = false;   // the whole file is read: a key not noted is not there

 private:
  std::string path_;
  FileStamp file_;
  std::string section_;
  char initial_;  // the keys' first letter in lower case; 0: every key is noted
  char firsts_[5];
  std::size_t firstsSize_ = 0;
  // Per key line: its key's hash and where it starts; offsets fit 32 bits in files below
  // 4 GB, and larger ones are not indexed.
  std::vector<std::uint32_t> hashes_;
  std::vector<std::uint32_t> starts_;
};

}  // namespace w16
