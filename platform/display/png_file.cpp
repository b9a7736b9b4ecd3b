// Surfaces to and from PNG files, through libpng's simplified interface.

#include <png.h>

#include <cstring>

#include "platform/display/display.h"

namespace w16 {

bool WriteArgbPng(int width, int height, const std::vector<std::uint32_t>& argb, const std::string& path) {
  // libpng is not told the array's length, so a count that does not match would make it read past
  // the end. Multiplying as size_t keeps large sizes from overflowing int.
  if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  // 0xAARRGGBB words are B, G, R, A in memory on the little-endian hosts we build for.
  image.format = PNG_FORMAT_BGRA;
  const bool ok = png_image_write_to_file(&image, path.c_str(), 0, argb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

bool WritePng(const Surface& surface, const std::string& path) {
  std::vector<std::uint32_t> opaque(surface.pixels.size());
  // Surface pixels carry no alpha, so the top byte is filled to make them opaque: 0x00123456
  // becomes 0xFF123456.
  for (std::size_t i = 0; i < opaque.size(); ++i) opaque[i] = surface.pixels[i] | 0xFF000000u;
  return WriteArgbPng(surface.width, surface.height, opaque, path);
}

bool ReadPng(const std::string& path, Surface& surface) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Set after the header is read, this makes libpng convert whatever the file holds to four bytes
  // a pixel, which is why one 32-bit word per pixel is enough.
  image.format = PNG_FORMAT_BGRA;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  // The caller's surface is touched only from here on, so a failed read leaves it as it was.
  surface.width = static_cast<int>(image.width);
  surface.height = static_cast<int>(image.height);
  for (auto& p : pixels) p &= 0xFFFFFF;
  surface.pixels = std::move(pixels);
  return true;
}

}  // namespace w16
