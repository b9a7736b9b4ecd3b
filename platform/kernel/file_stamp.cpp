#include "platform/kernel/file_stamp.h"

#include <time.h>

#include <algorithm>

namespace w16 {

namespace {

// FAT stamps go in steps of two seconds, every other filesystem's in finer ones.
constexpr std::int64_t kSettledNs = 2'000'000'000;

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
  return std::max(stamp.mtimeNs, stamp.ctimeNs) + kSettledNs <= readAt;
}

}  // namespace w16
