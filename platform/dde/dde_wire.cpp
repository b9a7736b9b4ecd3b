/*
 * Turns DDE messages into frames for a stream socket and back: one kind byte, a four-byte length,
 * then the payload. SendBy and ReceiveBy carry whole frames within a deadline, which bounds each
 * poll they make. Received bytes collect in a FrameReader until Take can cut a frame from them,
 * because a stream may split or join frames anywhere. An unknown kind or an oversized length is
 * Bad, and ReceiveBy then gives up.
 */
#include "platform/dde/dde_wire.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

namespace w16::dde_wire {

namespace {

bool KnownKind(char c) { return c == 'C' || c == 'X' || c == 'A'; }

// Lowest byte first: 2C 01 00 00 after the kind byte reads as 0x12C, or 300. The unsigned cast
// keeps a byte of 0x80 or more from sign-extending over the others.
std::uint32_t ReadLength(std::string_view header) {
  std::uint32_t n = 0;
  for (int i = 4; i >= 1; --i) n = (n << 8) | static_cast<unsigned char>(header[static_cast<std::size_t>(i)]);
  return n;
}

// A passed deadline gives 0 and not a negative number, which poll would take as no limit.
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

// Waits until fd is ready for `events` before the deadline.
bool WaitReady(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, MillisecondsLeft(deadline));
    // An error or hang-up also counts as ready; the send or recv that follows reports it.
    if (n > 0) return true;
    if (n == 0 || errno != EINTR) return false;
  }
}

}  // namespace

std::string Encode(Kind kind, std::string_view payload) {
  std::string out(1, static_cast<char>(kind));
  const auto n = static_cast<std::uint32_t>(payload.size());
  for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xff);
  out += payload;
  return out;
}

std::string EncodeAnswer(std::uint16_t flags) {
  const char bytes[2] = {static_cast<char>(flags & 0xff), static_cast<char>(flags >> 8)};
  return Encode(Kind::Answer, std::string_view(bytes, 2));
}

std::optional<std::uint16_t> DecodeAnswer(const Frame& frame) {
  if (frame.kind != Kind::Answer || frame.payload.size() != 2) return std::nullopt;
  return static_cast<std::uint16_t>(static_cast<unsigned char>(frame.payload[0]) |
                                    (static_cast<unsigned char>(frame.payload[1]) << 8));
}

bool SendBy(int fd, std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitReady(fd, POLLOUT, deadline)) return false;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return false;
    }
  }
  return true;
}

std::optional<Frame> ReceiveBy(int fd, Clock::time_point deadline) {
  FrameReader reader;
  for (;;) {
    Frame frame;
    switch (reader.Take(frame)) {
      case FrameReader::Status::Frame: return frame;
      case FrameReader::Status::Bad: return std::nullopt;
      case FrameReader::Status::NeedMore: break;
    }
    if (!WaitReady(fd, POLLIN, deadline)) return std::nullopt;
    char buf[512];
    const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
    // The peer closed its side, so a frame received in part is dropped.
    if (n == 0) return std::nullopt;
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
      return std::nullopt;
    }
    reader.Add(std::string_view(buf, static_cast<std::size_t>(n)));
  }
}

bool FrameReader::Ready() const {
  if (buffer_.empty()) return false;
  if (!KnownKind(buffer_[0])) return true;
  if (buffer_.size() < kHeaderSize) return false;
  const std::uint32_t length = ReadLength(buffer_);
  // An oversized length counts as ready, as an unknown kind does, so that the caller goes on to
  // Take and gets Bad instead of waiting for more.
  return length > kMaxPayload || buffer_.size() >= kHeaderSize + length;
}

FrameReader::Status FrameReader::Take(Frame& frame) {
  if (buffer_.empty()) return Status::NeedMore;
  if (!KnownKind(buffer_[0])) return Status::Bad;
  if (buffer_.size() < kHeaderSize) return Status::NeedMore;
  const std::uint32_t length = ReadLength(buffer_);
  if (length > kMaxPayload) return Status::Bad;
  if (buffer_.size() < kHeaderSize + length) return Status::NeedMore;
  frame.kind = static_cast<Kind>(buffer_[0]);
  frame.payload = buffer_.substr(kHeaderSize, length);
  // Bytes past this frame stay for the next Take.
  buffer_.erase(0, kHeaderSize + length);
  return Status::Frame;
}

}  // namespace w16::dde_wire
