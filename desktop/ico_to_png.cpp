// Renders a program's .ico as the PNG that desktop menus show, scaled by whole pixels so
// the drawing keeps its hard edges: ico_to_png ICON.ico OUT.png [SCALE]

#include <png.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gdi/icon_image.h"

namespace {

// Returns the exit code, so main can report and leave in one statement.
int Fail(const std::string& why) {
  std::fprintf(stderr, "ico_to_png: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  int scale = 1;
  if (argc == 4) {
    const std::string text = argv[3];
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), scale);
    // The number must use up the whole argument: "2x" stops before the end and is refused.
    if (ec != std::errc() || end != text.data() + text.size() || scale < 1 || scale > 16) return Fail("bad scale");
  }
  if (argc != 3 && argc != 4) return Fail("usage: ico_to_png ICON.ico OUT.png [SCALE]");
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto icon = w16::DecodeIco(data);
  if (!icon) return Fail(std::string(argv[1]) + ": not an icon this layer can read");

  const int width = icon->width * scale, height = icon->height * scale;
  std::vector<std::uint8_t> rgba;
  // Four bytes a pixel, with the cast first so that the product is worked out in size_t: a 32 by
  // 32 icon at scale 2 needs 64 * 64 * 4 = 16384 bytes.
  rgba.reserve(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Integer division repeats each source pixel: at scale 3, x 0 to 2 read column 0 and x 3 to
      // 5 read column 1.
      const std::uint32_t p = icon->argb[static_cast<std::size_t>(y / scale) * icon->width + x / scale];
      // The packed pixel has alpha in its top byte, while the PNG format set below wants red first
      // and alpha last: 0xFF102030 is stored as 10 20 30 FF.
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                               static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // A row stride of 0 tells libpng that the rows follow each other without padding, as the loop
  // wrote them.
  if (!png_image_write_to_file(&image, argv[2], 0, rgba.data(), 0, nullptr))
    return Fail(std::string(argv[2]) + ": " + image.message);
  return 0;
}
