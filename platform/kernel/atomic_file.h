#pragma once
// Replacing a file so that no reader ever sees it half-written: the new contents are
// written beside it, flushed to disk and renamed over it.

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace w16 {

// Reads a whole regular file. False for a missing file, a directory or an unreadable one;
// `missing` tells the first case apart.
bool ReadWholeFile(const std::string& path, std::string& out, bool* missing = nullptr);

// Writes data to path through a temporary file in the same folder. The file keeps the
// mode of the file it replaces (new files get 0666 less the umask). On any failure the
// old file is left as it was, the temporary file is removed, and the result is false.
bool ReplaceFileAtomically(const std::string& path, std::string_view data);

// The same, for contents written piece by piece: Begin makes the temporary file beside
// path (given the mode of the file it will replace), the caller writes to fd(), and Commit
// flushes it and renames it over path. Abandon, or destruction without a commit, removes
// the temporary file and leaves path as it was.
class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement() { Abandon(); }
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // False with errno set when the temporary file cannot be made.
  bool Begin(const std::string& path);
  bool Write(std::string_view data);
  // False (and abandoned) when the contents cannot be made durable or renamed in.
  bool Commit();
  void Abandon();

 private:
  static constexpr std::uint64_t kWritebackStep = 4 << 20;

  std::string path_;
  std::string temp_;
  int fd_ = -1;
  std::uint64_t written_ = 0;
  std::uint64_t started_ = 0;  // how much of it the disk was asked to take already
};

// The file a write to path really changes: the target of a symbolic link, else path.
std::string WriteTarget(const std::string& path);

// The folder that holds path ("." for a bare name).
std::string ParentFolder(const std::string& path);

}  // namespace w16
