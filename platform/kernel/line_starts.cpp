#include "platform/kernel/line_starts.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace w16 {

std::size_t NextLineStartingWith(std::string_view text, std::size_t from, std::string_view firsts) {
  const std::size_t size = text.size();
  const char* p = text.data();
  // The set is padded with its first byte; an empty set finds every line.
  char want[5];
  for (std::size_t k = 0; k < 5; ++k) want[k] = firsts.empty() ? '\n' : firsts[k < firsts.size() ? k : 0];
  const bool every = firsts.empty();
  std::size_t i = from;
#if defined(__SSE2__)
  // Sixteen line feeds and the sixteen bytes after them at a time.
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i w0 = _mm_set1_epi8(want[0]), w1 = _mm_set1_epi8(want[1]);
  const __m128i w2 = _mm_set1_epi8(want[2]), w3 = _mm_set1_epi8(want[3]), w4 = _mm_set1_epi8(want[4]);
  for (; !every && i + 17 <= size; i += 16) {
    // Most blocks hold no line feed at all; only those that do are looked at further.
    const int feeds = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), lf));
    if (feeds == 0) continue;
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
    const __m128i wanted = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(next, w0), _mm_cmpeq_epi8(next, w1)),
                                        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(next, w2), _mm_cmpeq_epi8(next, w3)),
                                                     _mm_cmpeq_epi8(next, w4)));
    const int bits = feeds & _mm_movemask_epi8(wanted);
    if (bits != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(bits))) + 1;
  }
#endif
  for (; i + 1 < size; ++i) {
    if (p[i] != '\n') continue;
    const char c = p[i + 1];
    if (every || c == want[0] || c == want[1] || c == want[2] || c == want[3] || c == want[4]) return i + 1;
  }
  return size;
}

}  // namespace w16
