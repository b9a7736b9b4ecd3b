/*
 * Checks an icon file's header, then that its directory and the byte range of each image lie
 * inside the file, without looking at the pixels.
 */
#include "tools/rc/ico_check.h"

#include <cstdint>

namespace w16rc {

namespace {
std::uint32_t U16(std::string_view d, std::size_t at) {
  return static_cast<unsigned char>(d[at]) | (static_cast<unsigned char>(d[at + 1]) << 8);
}
std::uint32_t U32(std::string_view d, std::size_t at) { return U16(d, at) | (U16(d, at + 2) << 16); }
}  // namespace

std::optional<std::string> CheckIco(std::string_view d) {
  if (d.size() < 6 || U16(d, 0) != 0 || U16(d, 2) != 1) return "not an icon file";
  const std::uint32_t count = U16(d, 4);
  if (count == 0) return "the icon file holds no image";
  if (d.size() < 6 + 16ull * count) return "the icon file is truncated";
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t size = U32(d, 6 + 16 * i + 8), offset = U32(d, 6 + 16 * i + 12);
    // Testing the offset first keeps the subtraction from going below zero, and adding offset and
    // size instead could wrap in 32 bits.
    if (offset > d.size() || size > d.size() - offset) return "the icon file is truncated";
  }
  return std::nullopt;
}

}  // namespace w16rc
