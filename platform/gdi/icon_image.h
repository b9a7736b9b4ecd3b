#pragma once
// The picture behind an icon handle.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace w16 {

struct IconImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // 0xAARRGGBB, row after row, top row first
};

// The image of an .ico file closest to 32x32, or nothing for data it cannot read.
std::optional<IconImage> DecodeIco(std::span<const std::uint8_t> ico);

// The platform's message box and application icons, drawn here (32x32).
std::optional<IconImage> DrawSystemIcon(int idi);

}  // namespace w16
