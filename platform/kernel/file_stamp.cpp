#include "platform/kernel/file_stamp.h"

#include <time.h>

#include <algorithm>

namespace w16 {

namespace {

// FAT modification stamps go in steps of two seconds. A change stamp with a fraction of a
// second comes from a filesystem that keeps fine ones: its steps are at most 10 ms (exFAT,
// vfat) and the kernel's clock for stamps lags by at most a tick (10 ms at the slowest), so
// a change that far after the last one always shows. The margin makes it 50 ms.
constexpr std::int64_t kCoarseSettledNs = 2'000'000'000;
constexpr std::int64_t kFineSettledNs = 50'000'000;

std::int64_t Nanoseconds(const struct timespec& ts) {
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

}  // namespace

FileStamp StampOf(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

std::int64_t NowNs() {
  struct timespec ts {};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  return Nanoseconds(ts);
}

bool StampSettled(const FileStamp& stamp, std::int64_t readAt) {
  // A whole-second change stamp may come from a coarse filesystem, or by chance from a fine
  // one: only the coarsest step is safe then.
  const bool fine = stamp.ctimeNs % 1'000'000'000 != 0;
  return std::max(stamp.mtimeNs, stamp.ctimeNs) + (fine ? kFineSettledNs : kCoarseSettledNs) <= readAt;
}

}  // namespace w16
