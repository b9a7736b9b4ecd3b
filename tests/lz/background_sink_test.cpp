// Writing in a second thread: every byte arrives, in order, whatever the sizes of the
// writes; a failed write stops the writing and is told.

#include "platform/lz/background_sink.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace w16;

namespace {

std::string Noise(std::size_t n) {
  std::mt19937 gen(3);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen());
  return s;
}

// Takes `room` bytes, then fails; counts the writes tried after the failure.
class FullSink final : public ByteSink {
 public:
  explicit FullSink(std::size_t room) : room_(room) {}
  bool Write(const std::uint8_t*, std::size_t size) override {
    if (failed_) ++afterFailure;
    if (size > room_) failed_ = true;
    else room_ -= size;
    return !failed_;
  }
  int afterFailure = 0;

 private:
  std::size_t room_;
  bool failed_ = false;
};

}  // namespace

TEST(BackgroundSink, EveryByteArrivesInOrder) {
  const std::string data = Noise((5 << 20) + 123);
  // Writes smaller than its chunk, of its chunk's size, across two chunks, and larger.
  for (const std::size_t piece : {std::size_t{1} << 10, std::size_t{4096} + 7, std::size_t{1} << 20,
                                  (std::size_t{1} << 20) + 1, std::size_t{3} << 20, data.size()}) {
    MemorySink memory;
    BackgroundSink sink(memory);
    for (std::size_t at = 0; at < data.size(); at += piece) {
      const std::size_t n = std::min(piece, data.size() - at);
      ASSERT_TRUE(sink.Write(reinterpret_cast<const std::uint8_t*>(data.data() + at), n));
    }
    ASSERT_TRUE(sink.Finish());
    EXPECT_TRUE(memory.data() == data) << "pieces of " << piece;
  }
  // Nothing written, nothing lost: finishing an empty sink writes nothing.
  MemorySink memory;
  EXPECT_TRUE(BackgroundSink(memory).Finish());
  EXPECT_TRUE(memory.data().empty());
}

TEST(BackgroundSink, AFailedWriteIsToldAndEndsTheWriting) {
  const std::string data = Noise(8 << 20);
  for (const std::size_t room : {std::size_t{0}, std::size_t{3} << 20, (std::size_t{8} << 20) - 1}) {
    FullSink full(room);
    BackgroundSink sink(full);
    bool refused = false;
    for (std::size_t at = 0; at < data.size() && !refused; at += 65536)
      refused = !sink.Write(reinterpret_cast<const std::uint8_t*>(data.data() + at), 65536);
    EXPECT_FALSE(sink.Finish()) << "room " << room;
    EXPECT_EQ(full.afterFailure, 0) << "room " << room;
  }
}
