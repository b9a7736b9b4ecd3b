#include "platform/lz/szdd_compressor.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/lz/match_tree.h"
#include "platform/lz/szdd_format.h"

namespace w16 {

namespace {

using namespace szdd;

constexpr std::size_t kChunk = 1 << 18;
// The hash table has a slot for every position of a file up to 32 KiB, and no more: a
// small file is not given a large table to clear.
constexpr unsigned kMinHashBits = 8;
constexpr unsigned kMaxHashBits = 15;
// Candidates examined per position: deeper search buys little on the kinds of files a
// distribution disk holds and costs time on long runs of one byte.
constexpr std::size_t kMaxChain = 32;
// A match never reaches back a full window, so its source is never the slot being written.
constexpr std::uint64_t kMaxDistance = kWindowSize - 1;
// Lookahead kept in the buffer: a whole match and the two bytes that hash its last position.
constexpr std::size_t kLookahead = kMaxMatch + 2;
// The smallest output is chosen over blocks of this many positions at a time: a block's
// last items may come out a few bits larger than with a view of what follows, which over
// this many positions is nothing.
constexpr std::size_t kParseBlock = 1 << 15;
// A tree per hash of 3 bytes, as many as the window has positions: the table stays in the
// processor's nearest cache.
constexpr unsigned kTreeHashBits = 12;
// What an item costs in the file: its flag bit and its bytes.
constexpr std::uint32_t kLiteralBits = 1 + 8;
constexpr std::uint32_t kMatchBits = 1 + 16;

unsigned HashBits(std::uint64_t length) {
  unsigned bits = kMinHashBits;
  while (bits < kMaxHashBits && (std::uint64_t{1} << bits) < length) ++bits;
  return bits;
}

class Compressor {
 public:
  Compressor(ByteSource& in, std::uint64_t length, ByteSink& out, LzEffort effort)
      : in_(in), length_(length), out_(out), effort_(effort),
        buf_(kWindowSize + static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, length)) + kLookahead),
        hashBits_(HashBits(length)), head_(std::size_t{1} << hashBits_), prev_(kWindowSize) {}

  LzStatus Run() {
    const LzStatus parsed = effort_ == LzEffort::Fast ? ParseGreedily() : ParseSmallest();
    if (parsed != LzStatus::Ok) return parsed;
    // The source must end where the header says it does.
    std::uint8_t extra;
    const long more = in_.Read(&extra, 1);
    if (more != 0) return LzStatus::ReadError;
    CloseGroup();
    return Drain(true) ? LzStatus::Ok : LzStatus::WriteError;
  }

 private:
  // Each item the longest match found at its position, or a literal.
  LzStatus ParseGreedily() {
    for (std::uint64_t k = 0; k < length_;) {
      if (bufEnd_ - k < kLookahead && !Refill(k)) return LzStatus::ReadError;
      const std::size_t lookahead = static_cast<std::size_t>(std::min<std::uint64_t>(kMaxMatch, bufEnd_ - k));
      std::uint64_t source = 0;
      // A candidate that shares only its hash may match fewer bytes than a match holds:
      // that is no match, and the byte goes out as a literal.
      std::size_t len = lookahead >= kMinMatch ? LongestMatch(k, lookahead, source) : 0;
      if (len < kMinMatch) len = 0;
      if (len >= kMinMatch) Match(source, len);
      else Item(true, At(k));
      const std::uint64_t next = k + std::max<std::size_t>(len, 1);
      for (; k < next; ++k) Insert(k);
      if (!Drain(false)) return LzStatus::WriteError;
    }
    return LzStatus::Ok;
  }

  // The items that take the fewest bits, block by block. Every match costs the same
  // whatever its length and distance, and the longest match found at a position gives
  // every shorter length from the same source too, so the longest match at each position
  // is all the choice there is: the cheapest way from each position to the block's end
  // is worked out backwards, then followed forwards.
  LzStatus ParseSmallest() {
    std::vector<std::uint8_t> longest(kParseBlock);
    std::vector<std::uint32_t> source(kParseBlock);
    std::vector<std::uint32_t> cost(kParseBlock + 1);
    std::vector<std::uint8_t> step(kParseBlock);
    MatchTree tree(std::min(hashBits_, kTreeHashBits), kWindowSize, kMaxDistance);
    for (std::uint64_t k = 0; k < length_;) {
      if (!Refill(k)) return LzStatus::ReadError;
      // Every position of the block sees its whole lookahead, unless the file ends first.
      const std::uint64_t seen = bufEnd_ == length_ ? bufEnd_ : bufEnd_ - kLookahead;
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kParseBlock, seen - k));
      for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t pos = k + i;
        const std::size_t lookahead = static_cast<std::size_t>(std::min<std::uint64_t>(kMaxMatch, bufEnd_ - pos));
        std::uint64_t from = 0;
        const std::size_t len =
            lookahead >= kMinMatch ? tree.Insert(pos, Ptr(pos), lookahead, [this](std::uint64_t p) { return Ptr(p); }, from)
                                   : 0;
        longest[i] = static_cast<std::uint8_t>(len >= kMinMatch ? len : 0);
        source[i] = static_cast<std::uint32_t>(from);
      }
      cost[n] = 0;
      for (std::size_t i = n; i-- > 0;) {
        cost[i] = kLiteralBits + cost[i + 1];
        step[i] = 1;
        const std::size_t most = std::min<std::size_t>(longest[i], n - i);
        // Ties go to the longer match: fewer items to expand.
        for (std::size_t len = kMinMatch; len <= most; ++len) {
          if (kMatchBits + cost[i + len] <= cost[i]) {
            cost[i] = kMatchBits + cost[i + len];
            step[i] = static_cast<std::uint8_t>(len);
          }
        }
      }
      for (std::size_t i = 0; i < n; i += step[i]) {
        if (step[i] == 1) Item(true, At(k + i));
        else Match(source[i], step[i]);
      }
      k += n;
      if (!Drain(false)) return LzStatus::WriteError;
    }
    return LzStatus::Ok;
  }

  void Match(std::uint64_t source, std::size_t len) {
    const std::size_t pos = (kWindowStart + source) & kWindowMask;
    Item(false, static_cast<std::uint8_t>(pos), static_cast<std::uint8_t>(((pos >> 4) & 0xF0) | (len - kMinMatch)));
  }

  std::size_t Hash(const std::uint8_t* p) const {
    const std::uint32_t v = static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    return (v * 2654435761u) >> (32 - hashBits_);
  }

  std::uint8_t At(std::uint64_t pos) const { return buf_[static_cast<std::size_t>(pos - bufStart_)]; }
  const std::uint8_t* Ptr(std::uint64_t pos) const { return buf_.data() + (pos - bufStart_); }

  // Keeps a window of history before k and fills the rest of the buffer.
  bool Refill(std::uint64_t k) {
    const std::uint64_t keep = k > kWindowSize ? k - kWindowSize : 0;
    if (keep > bufStart_) {
      std::memmove(buf_.data(), Ptr(keep), static_cast<std::size_t>(bufEnd_ - keep));
      bufStart_ = keep;
    }
    while (bufEnd_ < length_) {
      const std::size_t room = buf_.size() - static_cast<std::size_t>(bufEnd_ - bufStart_);
      if (room == 0) break;
      const long n = in_.Read(buf_.data() + (bufEnd_ - bufStart_), std::min<std::uint64_t>(room, length_ - bufEnd_));
      if (n <= 0) return false;  // a read error, or a source shorter than its length
      bufEnd_ += static_cast<std::uint64_t>(n);
    }
    return true;
  }

  std::size_t LongestMatch(std::uint64_t k, std::size_t lookahead, std::uint64_t& source) const {
    const std::uint8_t* here = Ptr(k);
    std::size_t best = 0;
    std::uint64_t candidate = head_[Hash(here)];
    for (std::size_t depth = 0; candidate != 0 && depth < kMaxChain; ++depth) {
      const std::uint64_t c = candidate - 1;
      if (k - c > kMaxDistance) break;
      const std::uint8_t* there = Ptr(c);
      // A candidate that differs where the best so far ends cannot be longer.
      std::size_t n = 0;
      if (best == 0 || there[best] == here[best]) {
        while (n < lookahead && there[n] == here[n]) ++n;
      }
      if (n > best) {
        best = n;
        source = c;
        if (n == lookahead) break;
      }
      const std::uint64_t older = prev_[c & kWindowMask];
      if (older >= candidate) break;
      candidate = older;
    }
    return best;
  }

  void Insert(std::uint64_t pos) {
    if (bufEnd_ - pos < kMinMatch) return;
    std::uint32_t& slot = head_[Hash(Ptr(pos))];
    prev_[pos & kWindowMask] = slot;
    slot = static_cast<std::uint32_t>(pos + 1);
  }

  void Item(bool literal, std::uint8_t b1, std::uint8_t b2 = 0) {
    if (items_ == 0) {
      flagAt_ = pending_.size();
      pending_.push_back(0);
    }
    if (literal) {
      pending_[flagAt_] |= static_cast<std::uint8_t>(1u << items_);
      pending_.push_back(b1);
    } else {
      pending_.push_back(b1);
      pending_.push_back(b2);
    }
    if (++items_ == kItemsPerFlag) CloseGroup();
  }

  void CloseGroup() { items_ = 0; }

  // Writes out whole groups once enough have gathered (all of it at the end).
  bool Drain(bool all) {
    const std::size_t ready = items_ == 0 ? pending_.size() : flagAt_;
    if (!all && ready < kChunk) return true;
    if (!out_.Write(pending_.data(), ready)) return false;
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(ready));
    flagAt_ -= std::min(flagAt_, ready);
    return true;
  }

  ByteSource& in_;
  const std::uint64_t length_;
  ByteSink& out_;
  const LzEffort effort_;
  std::vector<std::uint8_t> buf_;
  std::uint64_t bufStart_ = 0;  // the file position of buf_[0]
  std::uint64_t bufEnd_ = 0;    // the file position after the last byte read
  // Positions + 1 fit 32 bits: a compressed file's length is a 32-bit number.
  const unsigned hashBits_;
  std::vector<std::uint32_t> head_;  // per hash: the latest position + 1, 0 for none
  std::vector<std::uint32_t> prev_;  // per window slot: the position before with the same hash, + 1
  std::vector<std::uint8_t> pending_;
  std::size_t flagAt_ = 0;
  std::size_t items_ = 0;
};

}  // namespace

LzStatus CompressSzdd(ByteSource& in, std::uint32_t length, char lastChar, ByteSink& out, LzEffort effort) {
  std::uint8_t header[kHeaderSize];
  std::copy(kSignature.begin(), kSignature.end(), header);
  header[kMethodOffset] = kMethodA;
  header[kLastCharOffset] = static_cast<std::uint8_t>(lastChar);
  for (std::size_t i = 0; i < 4; ++i) header[kLengthOffset + i] = static_cast<std::uint8_t>(length >> (8 * i));
  if (!out.Write(header, kHeaderSize)) return LzStatus::WriteError;
  return Compressor(in, length, out, effort).Run();
}

}  // namespace w16
