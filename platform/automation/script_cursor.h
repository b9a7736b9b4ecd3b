#pragma once
// Where every process started with one script stands in it: a small file, locked while a
// process reads or moves it, named in W16_SCRIPT_POS so that processes started from the
// first one (which makes it) find it in their environment.

#include <cstdint>
#include <string>

namespace w16 {

struct ScriptPosition {
  std::size_t line = 0;            // index of the next command
  std::int64_t lineSinceMs = 0;    // when that command became the next one
  std::int64_t notBeforeMs = 0;    // nothing is taken before this time (sleep)
  int owner = 0;                   // the process whose window the last window or message line matched
};

class ScriptCursor {
 public:
  // Opens the file named by W16_SCRIPT_POS, or makes one and names it there. A file of
  // ours that is gone was removed because its script was done: the cursor is then
  // Finished, and the process plays nothing.
  static ScriptCursor Open();
  ~ScriptCursor();
  ScriptCursor(ScriptCursor&& other) noexcept;
  ScriptCursor(const ScriptCursor&) = delete;
  ScriptCursor& operator=(const ScriptCursor&) = delete;

  bool Valid() const { return fd_ >= 0; }
  bool Finished() const { return finished_; }
  // Locks the file and reads the position; Unlock writes `pos` back when `write`.
  ScriptPosition Lock();
  void Unlock(const ScriptPosition& pos, bool write);
  // Removes the file once the script is done, when it is one this layer made (a file the
  // user named in W16_SCRIPT_POS stays theirs). Processes that have it open go on reading
  // the final position.
  void RemoveWhenDone();

 private:
  ScriptCursor(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::string path_;
  bool finished_ = false;
};

// Milliseconds on a clock that all processes of the machine share.
std::int64_t SharedClockMs();

}  // namespace w16
