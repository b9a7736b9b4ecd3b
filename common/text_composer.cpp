/*
 * Builds text in one static buffer: Begin rewinds the write position, the Put functions append,
 * and End adds the NUL that ComposedText reads up to.
 */
#include "common/text_composer.h"

#include <array>
#include <charconv>

namespace {
// The extra char leaves room for End's NUL when writePos has reached the capacity.
std::array<char, kComposerCapacity + 1> buffer{};
std::size_t writePos = 0;
bool open = false;
}  // namespace

void InitTextComposer() {
  buffer[0] = '\0';
  writePos = 0;
  open = true;
}

std::string_view ComposedText() { return std::string_view(buffer.data()); }

namespace composer_detail {

void Begin() {
  if (!open) InitTextComposer();
  writePos = 0;
}

void Put(std::string_view text) {
  for (char c : text) Put(c);
}

void Put(char c) {
  // Past the capacity the rest of the composition is dropped, never written.
  if (writePos < kComposerCapacity) buffer[writePos++] = c;
}

void PutNumber(std::int32_t value) {
  // The longest value, -2147483648, takes 11 characters, so the conversion always fits.
  char digits[12];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  (void)ec;
  Put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void End() {
  buffer[writePos] = '\0';
  writePos = 0;
}

}  // namespace composer_detail
