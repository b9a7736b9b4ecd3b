#pragma once
// A file's or folder's change stamp, which tells whether what was read of it still holds.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>

namespace w16 {

// A file as stat tells it; equal stamps mean unchanged contents.
struct FileStamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  std::int64_t mtimeNs = 0;
  std::int64_t ctimeNs = 0;
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const struct stat& st);

// The time of day in nanoseconds, on the clock that stamps files.
std::int64_t NowNs();

// Whether a stamp read at readAt vouches for every later change: stamps advance in steps
// (two seconds on FAT), so a change made within a step of the last one may leave the stamp
// as it was. Only a stamp whose last change lies further back than its filesystem's step
// does: 10 ms for a change stamp with a fraction of a second, else two seconds.
bool StampSettled(const FileStamp& stamp, std::int64_t readAt);

}  // namespace w16
