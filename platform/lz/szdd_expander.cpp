#include "platform/lz/szdd_expander.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/lz/szdd_format.h"

namespace w16 {

namespace {

using namespace szdd;

constexpr std::size_t kInChunk = 1 << 16;
constexpr std::size_t kOutChunk = 1 << 18;
// How far a match copied in fixed-size pieces may write past its end.
constexpr std::size_t kCopySlack = kMaxMatch - kMinMatch;
// How far a run of literals copied as eight bytes may read past the group's last byte.
constexpr std::size_t kReadSlack = kItemsPerFlag - 1;

// Buffered input that keeps a whole group's worth of bytes at hand until the source ends,
// so that the decode loop checks for the end once per group rather than once per byte.
// Bytes beyond what was read may be read but are never used.
class Input {
 public:
  explicit Input(ByteSource& source) : source_(source), buf_(kCapacity + kReadSlack) {}

  // False on a read error.
  bool Fill() {
    if (end_ - pos_ >= kMaxGroupIn || eof_) return true;
    std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
    while (end_ < kMaxGroupIn && !eof_) {
      const long n = source_.Read(buf_.data() + end_, kCapacity - end_);
      if (n < 0) return false;
      eof_ = n == 0;
      end_ += static_cast<std::size_t>(n);
    }
    return true;
  }
  const std::uint8_t* data() const { return buf_.data() + pos_; }
  std::size_t available() const { return end_ - pos_; }
  void Consume(const std::uint8_t* upTo) { pos_ = static_cast<std::size_t>(upTo - buf_.data()); }

 private:
  static constexpr std::size_t kCapacity = kInChunk + kMaxGroupIn;

  ByteSource& source_;
  std::vector<std::uint8_t> buf_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool eof_ = false;
};

// The output buffer holds the window's worth of history before the bytes not yet written
// out, so that a match is a copy from a fixed distance back in one flat buffer. It starts
// with a window of spaces, which a match may read before anything was written there.
class Output {
 public:
  // Room for `length` bytes after the window, up to a chunk: a small file gets a small buffer.
  Output(ByteSink& sink, std::uint64_t length)
      : sink_(sink),
        end_(kWindowSize + static_cast<std::size_t>(std::clamp<std::uint64_t>(length, kMaxGroupOut, kOutChunk))),
        buf_(end_ + kCopySlack, kWindowFill) {}

  std::uint8_t* base() { return buf_.data(); }
  std::uint8_t* cursor() { return buf_.data() + pos_; }
  void Advance(const std::uint8_t* to) { pos_ = static_cast<std::size_t>(to - buf_.data()); }
  // Room for a whole group; the buffer's slack takes what a fixed-size copy runs over by.
  bool HasRoomForGroup() const { return pos_ + kMaxGroupOut <= end_; }
  // Where the bytes not yet written out must end.
  std::size_t end() const { return end_; }

  bool Flush() {
    if (!sink_.Write(buf_.data() + kWindowSize, pos_ - kWindowSize)) return false;
    std::memmove(buf_.data(), buf_.data() + pos_ - kWindowSize, kWindowSize);
    pos_ = kWindowSize;
    return true;
  }

 private:
  ByteSink& sink_;
  const std::size_t end_;
  std::vector<std::uint8_t> buf_;
  std::size_t pos_ = kWindowSize;
};

// How far back from the output cursor a match's window position lies (1 to 4,096): the
// cursor's own window position is the window start plus everything expanded so far.
inline std::size_t MatchDistance(std::size_t cursorWindowPos, std::size_t pos) {
  return ((cursorWindowPos - pos - 1) & kWindowMask) + 1;
}

inline void CopyOverlapping(std::uint8_t* op, const std::uint8_t* src, std::size_t len) {
  for (std::size_t j = 0; j < len; ++j) op[j] = src[j];
}

// The same result as CopyOverlapping, in fixed-size pieces that may write up to
// kCopySlack bytes past the match; the caller leaves that room. A match that overlaps its
// own output repeats the last `dist` bytes, so a distance of 8 or more can go 8 bytes at a
// time, and a distance of 1 (a run of one byte, as in zero-filled areas) is a fill.
inline void CopyMatchFast(std::uint8_t* op, std::size_t dist, std::size_t len) {
  const std::uint8_t* src = op - dist;
  if (dist >= kMaxMatch) {
    std::memcpy(op, src, kMaxMatch);
  } else if (dist >= 8) {
    for (std::size_t j = 0; j < len; j += 8) std::memcpy(op + j, src + j, 8);
  } else if (dist == 1) {
    std::memset(op, *src, kMaxMatch);
  } else {
    CopyOverlapping(op, src, len);
  }
}

LzStatus Expand(Input& in, Output& out, std::uint64_t length, std::uint64_t& produced) {
  while (produced < length) {
    if (!in.Fill()) return LzStatus::ReadError;
    if (!out.HasRoomForGroup() && !out.Flush()) return LzStatus::WriteError;
    const std::uint8_t* ip = in.data();
    std::uint8_t* op = out.cursor();
    std::uint8_t* const opStart = op;
    // The window position of any output pointer p is (phase + (p - base)) & kWindowMask.
    const std::size_t phase = kWindowStart + static_cast<std::size_t>(produced) - static_cast<std::size_t>(op - out.base());
    const std::uint8_t* const base = out.base();

    if (in.available() >= kMaxGroupIn && length - produced >= kMaxGroupOut) {
      // Whole groups while neither input, output room nor the header's length can run out.
      const std::uint8_t* const ipLast = ip + (in.available() - kMaxGroupIn);
      const std::uint64_t outLeft = std::min<std::uint64_t>(length - produced - kMaxGroupOut,
                                                            out.end() - kMaxGroupOut - (op - base));
      const std::uint8_t* const opLast = op + outLeft;
      while (ip <= ipLast && op <= opLast) {
        // The group's items as runs of literals, each followed by a match: a run is one
        // copy of eight bytes (the input's kReadSlack and the output's kCopySlack leave
        // room for it), so the items cost a branch per match rather than one per item.
        unsigned flags = *ip++;
        // Eight literals (data that did not compress): a branch the processor foretells
        // lets it read on without waiting to count them.
        if (flags == 0xFF) {
          std::memcpy(op, ip, kItemsPerFlag);
          op += kItemsPerFlag;
          ip += kItemsPerFlag;
          continue;
        }
        unsigned left = kItemsPerFlag;
        for (;;) {
          // The clear bits above the group's flags end the run where the group ends.
          const unsigned literals = static_cast<unsigned>(__builtin_ctz(~flags));
          std::memcpy(op, ip, kItemsPerFlag);
          op += literals;
          ip += literals;
          left -= literals;
          if (left == 0) break;
          const std::size_t b1 = ip[0], b2 = ip[1];
          ip += 2;
          const std::size_t len = (b2 & 0x0F) + kMinMatch;
          const std::size_t dist = MatchDistance(phase + static_cast<std::size_t>(op - base), b1 | (b2 & 0xF0) << 4);
          CopyMatchFast(op, dist, len);
          op += len;
          flags >>= literals + 1;
          if (--left == 0) break;
        }
      }
    } else {
      // Near the end of the input or of the header's length: one group, item by item.
      std::size_t avail = in.available();
      if (avail == 0) return LzStatus::Truncated;
      unsigned flags = *ip++;
      --avail;
      std::uint64_t left = length - produced;
      for (std::size_t i = 0; i < kItemsPerFlag && left > 0; ++i, flags >>= 1) {
        if (flags & 1) {
          if (avail < 1) return LzStatus::Truncated;
          *op++ = *ip++;
          --avail;
          --left;
          continue;
        }
        if (avail < 2) return LzStatus::Truncated;
        const std::size_t b1 = ip[0], b2 = ip[1];
        ip += 2;
        avail -= 2;
        const std::size_t len = std::min<std::uint64_t>((b2 & 0x0F) + kMinMatch, left);
        CopyOverlapping(op, op - MatchDistance(phase + static_cast<std::size_t>(op - base), b1 | (b2 & 0xF0) << 4), len);
        op += len;
        left -= len;
      }
    }
    produced += static_cast<std::uint64_t>(op - opStart);
    in.Consume(ip);
    out.Advance(op);
  }
  return out.Flush() ? LzStatus::Ok : LzStatus::WriteError;
}

LzResult PassThrough(ByteSource& in, ByteSink& out, const std::uint8_t* head, std::size_t headSize) {
  LzResult r;
  if (!out.Write(head, headSize)) return {LzStatus::WriteError, 0};
  r.written = headSize;
  std::vector<std::uint8_t> buf(kInChunk);
  for (;;) {
    const long n = in.Read(buf.data(), buf.size());
    if (n < 0) return {LzStatus::ReadError, r.written};
    if (n == 0) return r;
    if (!out.Write(buf.data(), static_cast<std::size_t>(n))) return {LzStatus::WriteError, r.written};
    r.written += static_cast<std::uint64_t>(n);
  }
}

}  // namespace

LzResult CopyExpanding(ByteSource& in, ByteSink& out) {
  std::uint8_t head[kHeaderSize];
  const long got = ReadFully(in, head, kHeaderSize);
  if (got < 0) return {LzStatus::ReadError, 0};
  const auto size = static_cast<std::size_t>(got);
  if (size < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), head))
    return PassThrough(in, out, head, size);
  if (size < kHeaderSize) return {LzStatus::Truncated, 0};
  if (head[kMethodOffset] != kMethodA) return {LzStatus::UnknownMethod, 0};

  const std::uint64_t length = static_cast<std::uint64_t>(head[kLengthOffset]) |
                               static_cast<std::uint64_t>(head[kLengthOffset + 1]) << 8 |
                               static_cast<std::uint64_t>(head[kLengthOffset + 2]) << 16 |
                               static_cast<std::uint64_t>(head[kLengthOffset + 3]) << 24;
  Input input(in);
  Output output(out, length);
  std::uint64_t produced = 0;
  const LzStatus status = Expand(input, output, length, produced);
  // What was flushed before a failure did reach the sink.
  return {status, status == LzStatus::Ok ? produced : 0};
}

}  // namespace w16
