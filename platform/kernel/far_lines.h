#pragma once
// The lines of a large file's far part that may matter to a lookup, read by a second
// thread while the lookup reads the near part: copying a settings file of fifty megabytes
// out of the system's cache is most of the launcher's first start after the file changed,
// and two processors copy it in less time than one.

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace w16 {

class FarLines {
 public:
  // Finds the first line of the open file fd that starts at or after `from` (from > 0),
  // and reads on from there to the file's end in a thread of its own, keeping the lines
  // that begin with one of firsts (see TakeLinesStartingWith) while they fit in `room`
  // bytes. The file's offset is left alone.
  FarLines(int fd, off_t from, std::string firsts, std::size_t room);
  ~FarLines();  // stops the reading, if it still goes on, and waits for it
  FarLines(const FarLines&) = delete;
  FarLines& operator=(const FarLines&) = delete;

  // Where the far part starts: a line's start, or the end of the file.
  off_t begin() const { return begin_; }

  struct Line {
    off_t start;          // in the file
    std::string_view text;  // with its ending
  };
  // Waits for the reading to end; then the lines kept, in file order.
  const std::vector<Line>& Lines();
  // Where the reading ended: the file's end, or the start of the first line it did not
  // take (no room, or the file could not be read on); a reader goes on from there.
  off_t readTo() const { return readTo_; }

 private:
  void Read(int fd);

  std::string firsts_;
  std::size_t room_;
  off_t begin_ = 0;
  off_t readTo_ = 0;
  std::string text_;  // the lines kept, one after the other
  std::vector<Line> lines_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace w16
