#include "platform/kernel/section_index.h"

#include <cstring>

#include "platform/kernel/profile_document.h"

namespace w16 {

namespace {

char Initial(std::string_view key) {
  key = TrimBlanks(key);
  return key.empty() ? '\0' : LowerAscii(key.front());
}

}  // namespace

SectionIndex::SectionIndex(std::string path, FileStamp file, std::string_view section, std::string_view key)
    : path_(std::move(path)), file_(file), section_(TrimBlanks(section)), initial_(Initial(key)) {
  if (initial_ == '\0') return;
  // A key's own lines, and those that may be headers or keys behind blanks.
  const char upper = initial_ >= 'a' && initial_ <= 'z' ? static_cast<char>(initial_ - 32) : initial_;
  for (const char c : {initial_, upper, ' ', '\t', '['}) firsts_[firstsSize_++] = c;
}

bool SectionIndex::Of(const std::string& path, const FileStamp& file, std::string_view section,
                      std::string_view key) const {
  return path == path_ && file == file_ && EqualNoCase(TrimBlanks(section), section_) && Initial(key) == initial_;
}

std::uint32_t SectionIndex::HashOf(std::string_view key) {
  // Eight bytes at a time, each with the bit that tells an ASCII letter's case set: keys
  // that differ in case hash alike (and a few others, which reading their line tells
  // apart). Every key of a large file's section passes here.
  constexpr std::uint64_t kCaseBits = 0x2020202020202020ull;
  constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
  std::uint64_t h = key.size();
  std::uint64_t v = 0;
  if (key.size() < 8) {
    for (char c : key) v = v << 8 | static_cast<unsigned char>(c);
    return static_cast<std::uint32_t>(((h ^ (v | kCaseBits)) * kMix) >> 32);
  }
  for (std::size_t i = 0; i + 8 < key.size(); i += 8) {
    std::memcpy(&v, key.data() + i, 8);
    h = (h ^ (v | kCaseBits)) * kMix;
  }
  // The last eight bytes, overlapping the chunk before when the size is no multiple of 8.
  std::memcpy(&v, key.data() + key.size() - 8, 8);
  h = (h ^ (v | kCaseBits)) * kMix;
  return static_cast<std::uint32_t>(h >> 32);
}

std::vector<off_t> SectionIndex::Candidates(std::string_view key) const {
  std::vector<off_t> out;
  const std::uint32_t h = HashOf(TrimBlanks(key));
  for (std::size_t i = 0; i < hashes_.size(); ++i) {
    if (hashes_[i] == h) out.push_back(static_cast<off_t>(starts_[i]));
  }
  return out;
}

std::uint32_t SectionIndex::Add(std::string_view key, off_t lineStart) {
  const std::uint32_t h = HashOf(key);
  hashes_.push_back(h);
  starts_.push_back(static_cast<std::uint32_t>(lineStart));
  return h;
}

}  // namespace w16
