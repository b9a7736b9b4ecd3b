/*
 * Builds an icon file in memory: directory, bitmap header, pixels, then an all-zero mask, with
 * numbers little-endian.
 */
#include "support/ico_file.h"

namespace testing_support {

std::string SolidIcon(std::uint32_t bgra) {
  auto le = [](std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i) & 0xff);
    return out;
  };
  const std::uint32_t pixels = 32 * 32 * 4, mask = 32 * 4, image = 40 + pixels + mask;
  std::string ico = le(0, 2) + le(1, 2) + le(1, 2);
  ico += std::string("\x20\x20\x00\x00", 4) + le(1, 2) + le(32, 2) + le(image, 4) + le(22, 4);
  // The height is 64 because an icon's bitmap header counts the 32 colour rows and the 32 mask
  // rows together.
  ico += le(40, 4) + le(32, 4) + le(64, 4) + le(1, 2) + le(32, 2) + le(0, 4) + le(pixels + mask, 4) + std::string(16, '\0');
  for (int i = 0; i < 32 * 32; ++i) ico += le(bgra, 4);
  return ico + std::string(mask, '\0');
}


}  // namespace testing_support
