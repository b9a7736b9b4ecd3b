#pragma once
// Finding the lines of a large text that can matter to a lookup without looking at every
// line: a settings file of a hundred thousand discs has nearly a million lines, and the
// launcher's first start after a change reads them all.

#include <cstddef>
#include <string_view>

namespace w16 {

// The start of the first line that begins after a line feed at or after `from` and whose
// first byte is one of `firsts` (at most five bytes; none: any line); text.size() when no such line starts
// within the text (a line feed that is the text's last byte starts nothing yet).
std::size_t NextLineStartingWith(std::string_view text, std::size_t from, std::string_view firsts);

}  // namespace w16
