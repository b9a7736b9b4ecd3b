#pragma once
// The frames of a conversation: one kind byte, the payload's length (4 bytes, little
// endian) and the payload. A client opens with a connect frame naming the topic and then
// sends execute frames; the server answers each with the acknowledgement flags.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace w16::dde_wire {

enum class Kind : char { Connect = 'C', Execute = 'X', Answer = 'A' };

// Longest payload a server takes; a larger execute is refused and the connection closed.
// Far above any command list a program sends, far below what could exhaust the server.
constexpr std::uint32_t kMaxPayload = 64 * 1024;
constexpr std::size_t kHeaderSize = 5;

using Clock = std::chrono::steady_clock;

struct Frame {
  Kind kind = Kind::Answer;
  std::string payload;
};

std::string Encode(Kind kind, std::string_view payload);
std::string EncodeAnswer(std::uint16_t flags);
// The flags of an answer payload; nullopt when it is not one.
std::optional<std::uint16_t> DecodeAnswer(const Frame& frame);

// Client side, on a blocking-free socket: sends all bytes / reads one frame before the
// deadline. False / nullopt on time-out, a closed connection or a bad frame.
bool SendBy(int fd, std::string_view bytes, Clock::time_point deadline);
std::optional<Frame> ReceiveBy(int fd, Clock::time_point deadline);

// Server side: bytes arrive in pieces; Take gives each complete frame once.
class FrameReader {
 public:
  void Add(std::string_view bytes) { buffer_ += bytes; }
  enum class Status { Frame, NeedMore, Bad };
  Status Take(Frame& frame);
  // True when Take would give a frame or find the bytes bad without more bytes coming.
  bool Ready() const;

 private:
  std::string buffer_;
};

}  // namespace w16::dde_wire
