/*
 * Converts names between Windows-1252, code page 437 and UTF-8, going through Unicode one
 * character at a time. The two single-byte directions put a placeholder where the target set lacks
 * a character, so their output has as many bytes as their input. The way in from the host is
 * strict instead: one bad sequence or unmappable character rejects the whole name. The functions
 * share only constant tables and keep no state between calls.
 */
#include "platform/kernel/code_pages.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/kernel/windows1252.h"

namespace w16 {

namespace {

// Unicode of the bytes 0x80-0xFF of code page 437.
constexpr std::array<std::uint16_t, 128> kOemHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

constexpr char kMissing = '_';

// The five bytes Windows-1252 leaves unassigned have no character: nothing maps to them.
char32_t AnsiToUnicode(unsigned char c) {
  const char32_t u = Windows1252ToUnicode(c);
  return u >= 0x80 && u < 0xA0 ? 0 : u;
}

std::optional<unsigned char> UnicodeToAnsi(char32_t u) {
  // U+0080 to U+009F are control codes and are refused before the lookup: in Windows-1252 the
  // bytes 0x80 to 0x9F stand for other characters, such as 0x80 for the euro sign U+20AC.
  const int c = u >= 0x80 && u < 0xA0 ? -1 : UnicodeToWindows1252(u);
  if (u == 0 || c < 0) return std::nullopt;
  return static_cast<unsigned char>(c);
}

// ASCII maps to itself; anything else is searched for in the table, and its position gives the
// byte: U+00E9 stands at index 2, so it becomes 0x82.
std::optional<unsigned char> UnicodeToOem(char32_t u) {
  if (u < 0x80) return static_cast<unsigned char>(u);
  auto it = std::find(kOemHigh.begin(), kOemHigh.end(), u);
  if (it == kOemHigh.end()) return std::nullopt;
  return static_cast<unsigned char>(0x80 + (it - kOemHigh.begin()));
}

// Decodes one UTF-8 sequence at text[i]; nullopt for anything malformed, overlong or a
// surrogate, so that a name's ANSI form is never guessed.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  int extra;
  char32_t u;
  if (lead < 0x80) { ++i; return lead; }
  if ((lead & 0xE0) == 0xC0) { extra = 1; u = lead & 0x1F; }
  else if ((lead & 0xF0) == 0xE0) { extra = 2; u = lead & 0x0F; }
  else if ((lead & 0xF8) == 0xF0) { extra = 3; u = lead & 0x07; }
  else return std::nullopt;
  // The last byte of the sequence is at i + extra, so a sequence cut off by the end of the text is
  // refused before any byte past it is read.
  if (i + extra >= text.size()) return std::nullopt;
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    u = (u << 6) | (byte(i + k) & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // Indexed by the number of continuation bytes: C0 AF decodes to 0x2F, below the 0x80 a two-byte
  // form must reach, so it is refused.
  if (u < kSmallest[extra] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return std::nullopt;
  i += extra + 1;
  return u;
}

}  // namespace

std::string AnsiToOem(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (unsigned char c : ansi) {
    const char32_t u = AnsiToUnicode(c);
    // Zero means no character here and must not reach UnicodeToOem, which would accept it as byte
    // 0.
    const auto oem = u ? UnicodeToOem(u) : std::nullopt;
    out += oem ? static_cast<char>(*oem) : kMissing;
  }
  return out;
}

std::string OemToAnsi(std::string_view oem) {
  std::string out;
  out.reserve(oem.size());
  for (unsigned char c : oem) {
    const auto ansi = c < 0x80 ? std::optional<unsigned char>(c) : UnicodeToAnsi(kOemHigh[c - 0x80]);
    out += ansi ? static_cast<char>(*ansi) : kMissing;
  }
  return out;
}

// Applies the same two tests as AnsiToOem, so true means that conversion would substitute nothing;
// an empty text fits.
bool FitsOem(std::string_view ansi) {
  return std::all_of(ansi.begin(), ansi.end(), [](unsigned char c) {
    const char32_t u = AnsiToUnicode(c);
    return u != 0 && UnicodeToOem(u).has_value();
  });
}

std::optional<std::string> HostNameToAnsi(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // NextUtf8 moves i past each sequence it accepts, and a refusal returns at once, so the loop
  // always ends.
  for (std::size_t i = 0; i < utf8.size();) {
    const auto u = NextUtf8(utf8, i);
    if (!u) return std::nullopt;
    const auto ansi = UnicodeToAnsi(*u);
    if (!ansi) return std::nullopt;
    out += static_cast<char>(*ansi);
  }
  return out;
}

std::string AnsiToHostName(std::string_view ansi) { return Windows1252ToUtf8(ansi); }

}  // namespace w16
