#pragma once
// Finding the lines of a large text that can matter to a lookup without looking at every
// line: a settings file of a hundred thousand discs has nearly a million lines, and the
// launcher's first start after a change reads them all.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace w16 {

// The start of the first line that begins after a line feed at or after `from` and whose
// first byte is one of `firsts` (at most five bytes; none: any line); text.size() when no such line starts
// within the text (a line feed that is the text's last byte starts nothing yet).
std::size_t NextLineStartingWith(std::string_view text, std::size_t from, std::string_view firsts);

// Hands each whole line of text from `from` (a line's start) on that begins with one of
// firsts (any line when none) to onLine(line, at), its ending included, where `at` is its
// place in text; the lines between are passed over unread. The text's last line counts as
// whole only where the input ends (end). Returns how much of the text was used: up to the
// first line not yet whole, or SIZE_MAX as soon as onLine returns true.
template <typename OnLine>
std::size_t TakeLinesStartingWith(std::string_view text, std::size_t from, bool end, std::string_view firsts,
                                  OnLine onLine) {
  std::size_t pos = from;
  while (pos < text.size()) {
    if (!firsts.empty() && firsts.find(text[pos]) == std::string_view::npos) {
      const std::size_t next = NextLineStartingWith(text, pos, firsts);
      if (next == text.size()) {
        // Nothing wanted starts in the rest: it is used up to its last whole line.
        const void* lastLf = ::memrchr(text.data() + pos, '\n', text.size() - pos);
        if (end) pos = text.size();
        else if (lastLf) pos = static_cast<std::size_t>(static_cast<const char*>(lastLf) - text.data()) + 1;
        break;
      }
      pos = next;
    }
    const void* lf = std::memchr(text.data() + pos, '\n', text.size() - pos);
    if (!lf && !end) break;  // the line goes on in the text that follows
    const std::size_t lineEnd =
        lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) + 1 : text.size();
    if (onLine(text.substr(pos, lineEnd - pos), pos)) return SIZE_MAX;
    pos = lineEnd;
  }
  return pos;
}

}  // namespace w16
