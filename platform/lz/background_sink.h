#pragma once
// Writing in a second thread while the first makes the next bytes: putting a large
// expanded file into the system's cache costs about as much as expanding it, and two
// processors do both at once. The bytes are gathered into a chunk; a full chunk goes to
// the second thread, which hands it on to the real sink while the next one fills.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/lz/byte_stream.h"

namespace w16 {

class BackgroundSink final : public ByteSink {
 public:
  explicit BackgroundSink(ByteSink& inner);
  ~BackgroundSink() override;  // finishes, if Finish was not called
  BackgroundSink(const BackgroundSink&) = delete;
  BackgroundSink& operator=(const BackgroundSink&) = delete;

  // False once any earlier write to the real sink failed.
  bool Write(const std::uint8_t* data, std::size_t size) override;
  // Writes what is gathered and waits for the second thread: false when any write failed.
  bool Finish();

 private:
  static constexpr std::size_t kChunk = 1 << 20;

  // Waits for the second thread to be idle, then hands it what is gathered.
  void HandOver(std::unique_lock<std::mutex>& lock);
  void Run();

  ByteSink& inner_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::uint8_t> filling_;
  std::vector<std::uint8_t> writing_;
  bool handed_ = false;    // writing_ waits for, or is in, the second thread's write
  bool finished_ = false;  // nothing more comes
  bool failed_ = false;
  std::thread thread_;     // none: every write goes straight to the real sink
};

}  // namespace w16
