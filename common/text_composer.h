#pragma once
// The one composition buffer through which both programs build every formatted text.
//
// A composition is one call: TextComposer("No disc in CDROM drive ", drive, ':', 42).
// It always starts at the beginning of the buffer, so the previous text is gone; the
// result stays readable through ComposedText() until the next composition, whoever makes
// it. Callers copy it before they let messages through.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

inline constexpr std::size_t kComposerCapacity = 1024;  // characters, NUL not counted

void InitTextComposer();

// The last completed composition (empty before the first).
std::string_view ComposedText();

namespace composer_detail {
void Begin();
void Put(std::string_view text);
void Put(char c);
void PutNumber(std::int32_t value);
void End();

inline void Item(const char* text) { if (text) Put(std::string_view(text)); }
inline void Item(std::string_view text) { Put(text); }
inline void Item(const std::string& text) { Put(std::string_view(text)); }
inline void Item(const std::optional<std::string>& text) { if (text) Put(std::string_view(*text)); }
inline void Item(char c) { Put(c); }
inline void Item(std::int16_t n) { PutNumber(n); }
inline void Item(std::int32_t n) { PutNumber(n); }
}  // namespace composer_detail

// Writes the items in order: texts (a null or absent text writes nothing), single
// characters and 16/32-bit signed integers in decimal. A composition longer than the
// buffer is cut at kComposerCapacity characters.
template <typename... Items>
void TextComposer(const Items&... items) {
  composer_detail::Begin();
  (composer_detail::Item(items), ...);
  composer_detail::End();
}
