#include "platform/kernel/file_stamp.h"

#include <time.h>

#include <algorithm>

namespace w16 {

namespace {

// FAT modification stamps go in steps of two seconds. A change stamp with a fraction of a
// second comes from a filesystem that keeps fine ones, whose steps are at most 10 ms
// (exFAT, vfat). Measured on the clock the system stamps files with, a change a step after
// the last one always shows.
constexpr std::int64_t kCoarseSettledNs = 2'000'000'000;
constexpr std::int64_t kFineSettledNs = 10'000'000;

std::int64_t Nanoseconds(const struct timespec& ts) {
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

}  // namespace

FileStamp StampOf(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

std::int64_t NowNs() {
  struct timespec ts {};
  // The clock of a tick's steps that stamps files: a stamp is never later than it, so a
  // change made after it was read gets a stamp no earlier than what it read.
  ::clock_gettime(CLOCK_REALTIME_COARSE, &ts);
  return Nanoseconds(ts);
}

bool StampSettled(const FileStamp& stamp, std::int64_t readAt) {
  // A whole-second change stamp may come from a coarse filesystem, or by chance from a fine
  // one: only the coarsest step is safe then.
  const bool fine = stamp.ctimeNs % 1'000'000'000 != 0;
  return std::max(stamp.mtimeNs, stamp.ctimeNs) + (fine ? kFineSettledNs : kCoarseSettledNs) <= readAt;
}

}  // namespace w16
