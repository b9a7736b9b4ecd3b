#pragma once
// The Windows-1252 code page, the character set of every text the programs hand to w16.

#include <cstdint>
#include <string>
#include <string_view>

namespace w16 {

// The Unicode code point of a byte; the five bytes the code page leaves undefined map to
// themselves (as the platform's conversion does).
char32_t Windows1252ToUnicode(std::uint8_t byte);
// The byte of a code point, or -1 when the code page has no such character.
int UnicodeToWindows1252(char32_t codePoint);

// Whole texts to and from UTF-8, the host's character set. Characters the code page lacks
// become "?"; malformed UTF-8 bytes are dropped.
std::string Windows1252ToUtf8(std::string_view text);
std::string Utf8ToWindows1252(std::string_view text);

}  // namespace w16
