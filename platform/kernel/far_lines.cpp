#include "platform/kernel/far_lines.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/kernel/atomic_file.h"
#include "platform/kernel/line_starts.h"
#include "platform/kernel/quiet_thread.h"

namespace w16 {

namespace {

constexpr std::size_t kPieceSize = 1 << 16;

// The start of the first line at or after `from`, or the end of the file.
off_t LineStartFrom(int fd, off_t from) {
  char buf[4096];
  for (off_t at = from - 1;;) {
    const ssize_t n = ::pread(fd, buf, sizeof buf, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return at;
    if (const void* lf = std::memchr(buf, '\n', static_cast<std::size_t>(n)))
      return at + (static_cast<const char*>(lf) - buf) + 1;
    at += n;
  }
}

}  // namespace

FarLines::FarLines(int fd, off_t from, std::string firsts, std::size_t room)
    : firsts_(std::move(firsts)), room_(room), begin_(LineStartFrom(fd, from)), readTo_(begin_) {
  thread_ = StartQuietThread([this, fd] { Read(fd); });
  // No thread to be had: the caller reads the whole file itself.
  if (!thread_.joinable()) begin_ = readTo_ = ::lseek(fd, 0, SEEK_END);
}

FarLines::~FarLines() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

const std::vector<FarLines::Line>& FarLines::Lines() {
  if (thread_.joinable()) thread_.join();
  return lines_;
}

void FarLines::Read(int fd) {
  // Where each kept line lies in text_: its views are made once the text stops growing.
  std::vector<std::size_t> at;
  off_t textStart = begin_;
  ReadFileInPieces(fd, begin_, -1, kPieceSize, [&](std::string_view text, bool end) -> std::size_t {
    if (stop_) return SIZE_MAX;
    const std::size_t used = TakeLinesStartingWith(text, 0, end, firsts_, [&](std::string_view line, std::size_t pos) {
      if (text_.size() + line.size() > room_) {
        textStart += static_cast<off_t>(pos);
        return true;
      }
      lines_.push_back(Line{textStart + static_cast<off_t>(pos), {}});
      at.push_back(text_.size());
      text_.append(line);
      return false;
    });
    if (used != SIZE_MAX) textStart += static_cast<off_t>(used);
    return used;
  });
  readTo_ = textStart;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::size_t next = i + 1 < at.size() ? at[i + 1] : text_.size();
    lines_[i].text = std::string_view(text_).substr(at[i], next - at[i]);
  }
}

}  // namespace w16
