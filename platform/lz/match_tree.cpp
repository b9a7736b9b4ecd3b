/*
 * Sizes the tables of the match trees: 2^hashBits roots, two child links per window slot.
 */
#include "platform/lz/match_tree.h"

namespace w16::szdd {

MatchTree::MatchTree(unsigned hashBits, std::size_t window, std::size_t farthest)
    : hashBits_(hashBits), mask_(window - 1), farthest_(farthest), head_(std::size_t{1} << hashBits), child_(2 * window) {}

}  // namespace w16::szdd
