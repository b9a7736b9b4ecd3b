#include "platform/gdi/glyph_spacing.h"

#include <algorithm>
#include <climits>
#include <map>

namespace w16 {

namespace {

// Per row above the baseline (top = positive), the leftmost or rightmost inked column of a
// glyph drawn with its pen at `pen`.
std::map<int, int> InkEdges(const Glyph& g, int pen, bool rightmost) {
  std::map<int, int> edges;
  for (int row = 0; row < g.height; ++row) {
    for (int col = 0; col < g.width; ++col) {
      if (!g.ink[static_cast<std::size_t>(row) * g.width + col]) continue;
      const int x = pen + g.left + col;
      auto [it, added] = edges.emplace(g.top - row, x);
      if (!added) it->second = rightmost ? std::max(it->second, x) : std::min(it->second, x);
    }
  }
  return edges;
}

}  // namespace

int PairGap(const Glyph& left, int advance, const Glyph& right) {
  const std::map<int, int> leftEdge = InkEdges(left, 0, true);
  const std::map<int, int> rightEdge = InkEdges(right, advance, false);
  // Each row of the right glyph must start at least two columns after the left glyph's ink
  // in that row and the rows above and below it.
  int gap = 0;
  for (const auto& [row, x] : rightEdge) {
    for (int near = row - 1; near <= row + 1; ++near) {
      auto it = leftEdge.find(near);
      if (it != leftEdge.end()) gap = std::max(gap, it->second + 2 - x);
    }
  }
  return gap;
}

}  // namespace w16
