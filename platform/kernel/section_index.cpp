#include "platform/kernel/section_index.h"

#include "platform/kernel/profile_document.h"

namespace w16 {

SectionIndex::SectionIndex(std::string path, FileStamp file, std::string_view section)
    : path_(std::move(path)), file_(file), section_(TrimBlanks(section)) {}

bool SectionIndex::Of(const std::string& path, const FileStamp& file, std::string_view section) const {
  return path == path_ && file == file_ && EqualNoCase(TrimBlanks(section), section_);
}

std::uint32_t SectionIndex::HashOf(std::string_view key) {
  return static_cast<std::uint32_t>(CaseInsensitiveHash{}(TrimBlanks(key)));
}

std::vector<off_t> SectionIndex::Candidates(std::string_view key) const {
  std::vector<off_t> out;
  const std::uint32_t h = HashOf(key);
  for (std::size_t i = 0; i < hashes_.size(); ++i) {
    if (hashes_[i] == h) out.push_back(static_cast<off_t>(starts_[i]));
  }
  return out;
}

void SectionIndex::Add(std::string_view key, off_t lineStart) {
  hashes_.push_back(HashOf(key));
  starts_.push_back(static_cast<std::uint32_t>(lineStart));
}

}  // namespace w16
