#pragma once
// Replacing a file so that no reader ever sees it half-written: the new contents are
// written beside it, flushed to disk and renamed over it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include <sys/stat.h>
#include <sys/types.h>

#include "platform/kernel/file_result.h"
#include "platform/kernel/unique_fd.h"

namespace w16 {

// Opens a regular file for reading, non-blocking, so that a FIFO put in a profile's place
// cannot hold up the open; for a regular file the flag changes nothing. st: the opened
// file's. `result`, when given, is reset, and says why the file cannot be read.
Fd OpenRegularFile(const std::string& path, struct stat& st, FileResult* result = nullptr);

// Reads a whole regular file. False for a missing file, a folder, a FIFO or device (opened
// so that it cannot block) or an unreadable one; `result` tells why.
bool ReadWholeFile(const std::string& path, std::string& out, FileResult* result = nullptr);

// Reads an open file from `from` up to `to` (-1: its end) in pieces of about pieceSize
// bytes, without holding more of it than a piece and what the reader keeps, and without
// moving the file's offset (so two threads may read one file). take(text, end) gets the
// bytes the reader has not used yet followed by the next piece (end: the file or the part
// ends there) and returns how many of them it has used; the rest come again before the
// next piece. SIZE_MAX stops the reading. False on a read error.
bool ReadFileInPieces(int fd, off_t from, off_t to, std::size_t pieceSize,
                      const std::function<std::size_t(std::string_view, bool)>& take,
                      FileResult* result = nullptr);

// Writes data to path through a temporary file in the same folder. The file keeps the
// mode of the file it replaces, and its owner and group where the writer may set them
// (new files get 0666 less the umask). A file whose owner has no write permission is
// read-only, as the DOS attribute was, and one this process may not write is refused: the
// rename would otherwise need only the folder's permission. On any failure the old file
// is left as it was and the temporary file is removed.
//
// The new file and its name are made durable before the call returns, unless the system
// may write them back in its own time (Durability::Deferred), as it does for `cp`: a crash
// soon after may then take the file back to its old content, or leave it empty. That is for
// files whose content is had elsewhere too: a memo its reader checks and can do without, a
// file expanded from a source that stays.
enum class Durability { Durable, Deferred };
FileResult ReplaceFileAtomically(const std::string& path, std::string_view data,
                                 Durability durability = Durability::Durable);

// The same, for contents written piece by piece: Begin makes the new file beside path
// (refused as ReplaceFileAtomically refuses; given the mode and owner of the file it will
// replace), the caller writes to it, and Commit flushes it and renames it over path.
// Abandon, or destruction without a commit, removes the new file and leaves path as it was.
// A new file whose content is a host program (ELF, or a "#!" script) may be run, as the
// host's own installers leave programs; a replaced file keeps the old file's mode.
class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement() { Abandon(); }
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  FileResult Begin(const std::string& path);
  // False with errno set when the data cannot be written.
  bool Write(std::string_view data);
  // On failure the replacement is abandoned.
  FileResult Commit(Durability durability = Durability::Durable);
  void Abandon();

 private:
  friend class ReplacementBatch;
  // The commit less its flushes and its rename: the new file gets its name beside path and
  // is closed; temp and path are handed over, and this replacement holds nothing more.
  // With unnamed given, a new file that has no name yet is handed over open, without one.
  FileResult Stage(std::string& temp, std::string& path, struct stat* staged, int* unnamed = nullptr);

  static constexpr std::uint64_t kWritebackStep = 4 << 20;

  std::string path_;
  std::string temp_;  // empty while the new file has no name
  std::string head_;  // the first bytes written, which tell a program
  bool replaces_ = false;
  int fd_ = -1;
  std::uint64_t written_ = 0;
  std::uint64_t started_ = 0;  // how much of it the disk was asked to take already
};

// Replacements put in place together, paying for durability once per batch instead of
// twice per file: every new file is written beside its target as it comes (kept open
// without a name where the filesystem allows, so the folder is not changed meanwhile and
// lookups in it stay cheap); Commit flushes
// each filesystem they are on once, renames them all in, and flushes each folder once.
// After a crash each target holds its old content or its new one, never a torn mix: no
// rename reaches the disk before the contents it makes visible.
class ReplacementBatch {
 public:
  ReplacementBatch() = default;
  ~ReplacementBatch();  // what was staged and never committed is removed; the old files stay
  ReplacementBatch(const ReplacementBatch&) = delete;
  ReplacementBatch& operator=(const ReplacementBatch&) = delete;

  // Takes over a replacement whose content is complete. staged, when given, gets the new
  // file's size and stamp, which the rename keeps. On failure the replacement is abandoned.
  FileResult Add(FileReplacement& replacement, struct stat* staged = nullptr);
  // Whether a new file for path waits in the batch.
  bool Holds(const std::string& path) const;
  std::size_t size() const { return staged_.size(); }
  // Puts every staged file in place and empties the batch; the places, in the order of
  // Add, of those that could not be put in place (their old file stays).
  std::vector<std::size_t> Commit();

 private:
  struct Staged {
    std::string temp;   // empty while the new file has no name
    std::string path;
    int unnamed = -1;   // the new file, open, while it has no name
  };
  std::vector<Staged> staged_;
  std::size_t unnamedHeld_ = 0;
};

// Removes the temporaries that writers of path left when they were killed mid-way. Their
// names carry their writer's process id; only those whose writer is gone are removed. Call
// it while holding the folder's lock, so that no live writer is between its temporary and
// its rename.
void RemoveDeadWritersTemporaries(const std::string& path);

// The file a write to path really changes: with every link followed, to where the host
// would create it; path itself when a folder on the way is missing.
std::string WriteTarget(const std::string& path);

// The folder that holds path ("." for a bare name).
std::string ParentFolder(const std::string& path);

}  // namespace w16
