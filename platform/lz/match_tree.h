#pragma once
// The longest match at every position of a file, for the parse that makes the smallest
// output: each position of the window sits in a binary tree of the positions whose first
// three bytes hash alike, ordered by the bytes that follow. Putting a position in walks
// down its tree and finds its longest match on the way, so every position costs a walk
// of about the tree's depth rather than a search of every earlier namesake.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace w16::szdd {

class MatchTree {
 public:
  // hashBits: the size of the table of trees (2^hashBits); window: the positions kept, a
  // power of two; farthest: the greatest distance of a match, below window.
  MatchTree(unsigned hashBits, std::size_t window, std::size_t farthest);

  // Puts position pos in, whose bytes begin at here (at least three of them, and limit
  // in all that a match may take): the length of the longest match among the positions
  // put in before it, within farthest, and its position in source. positionAt(p) gives
  // where the bytes of an earlier position p are. Positions go in one by one, in order.
  template <typename PositionAt>
  std::size_t Insert(std::uint64_t pos, const std::uint8_t* here, std::size_t limit, PositionAt positionAt,
                     std::uint64_t& source);

 private:
  // Examined per position: enough for every match a 4,096-byte window can offer in the
  // kinds of files a distribution disk holds, and a bound on long runs of one byte.
  static constexpr std::size_t kMaxDepth = 48;

  std::size_t Hash(const std::uint8_t* p) const {
    const std::uint32_t v = static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    return (v * 2654435761u) >> (32 - hashBits_);
  }

  // How many bytes from `from` on a and b share, up to limit: eight at a time where
  // they can be read.
  static std::size_t CommonLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t from, std::size_t limit) {
    std::size_t len = from;
    while (len + 8 <= limit) {
      std::uint64_t x, y;
      std::memcpy(&x, a + len, 8);
      std::memcpy(&y, b + len, 8);
      if (x != y) return len + static_cast<std::size_t>(__builtin_ctzll(x ^ y) / 8);
      len += 8;
    }
    while (len < limit && a[len] == b[len]) ++len;
    return len;
  }

  const unsigned hashBits_;
  const std::size_t mask_;
  const std::uint64_t farthest_;
  std::vector<std::uint32_t> head_;  // per hash: the tree's root, position + 1, 0 for none
  std::vector<std::uint32_t> child_; // per window slot: smaller and greater child, position + 1
};

template <typename PositionAt>
std::size_t MatchTree::Insert(std::uint64_t pos, const std::uint8_t* here, std::size_t limit, PositionAt positionAt,
                              std::uint64_t& source) {
  std::uint32_t& root = head_[Hash(here)];
  std::uint64_t cur = root;  // position + 1
  root = static_cast<std::uint32_t>(pos + 1);
  // Where the next greater [0] and the next smaller [1] node hang, and how many bytes the
  // nodes on either side are known to share with ours: the new position's own slots first.
  // Whatever hangs there is older than the window and lost. The side a node goes to is an
  // index rather than a branch, which the processor could not foretell.
  std::uint32_t* hang[2] = {&child_[2 * (pos & mask_) + 1], &child_[2 * (pos & mask_)]};
  std::size_t shared[2] = {0, 0};
  std::size_t best = 0;
  for (std::size_t depth = kMaxDepth;; --depth) {
    if (cur == 0 || depth == 0 || pos - (cur - 1) > farthest_) {
      *hang[0] = *hang[1] = 0;
      return best;
    }
    const std::uint64_t c = cur - 1;
    const std::uint8_t* there = positionAt(c);
    std::uint32_t* pair = &child_[2 * (c & mask_)];
    // Everything below this node shares at least the shorter of the two sides' prefixes.
    const std::size_t len = CommonLength(there, here, shared[0] < shared[1] ? shared[0] : shared[1], limit);
    if (len > best) {
      best = len;
      source = c;
      if (len == limit) {
        // The node's bytes equal ours as far as we look: ours takes its place.
        *hang[1] = pair[0];
        *hang[0] = pair[1];
        return best;
      }
    }
    const std::size_t side = there[len] < here[len] ? 1 : 0;
    *hang[side] = static_cast<std::uint32_t>(cur);
    hang[side] = pair + side;
    cur = *hang[side];
    shared[side] = len;
  }
}

}  // namespace w16::szdd
