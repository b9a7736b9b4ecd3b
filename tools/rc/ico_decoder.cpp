/*
 * Picks one image from an icon file and turns it into top-down 32-bit ARGB pixels. DecodeIco
 * scores the directory entries, reads the chosen image's header, works out where palette, colour
 * rows and mask rows begin, and then converts pixel by pixel. The byte readers check no bounds, so
 * the size tests have to come before the reads they cover. A failure returns an empty icon with
 * the error text set.
 */
#include "tools/rc/ico_decoder.h"

#include <cstdint>

namespace w16rc {

namespace {

std::uint32_t U16(std::string_view d, std::size_t at) {
  return static_cast<unsigned char>(d[at]) | (static_cast<unsigned char>(d[at + 1]) << 8);
}
std::uint32_t U32(std::string_view d, std::size_t at) { return U16(d, at) | (U16(d, at + 2) << 16); }

struct Entry {
  int width = 0, height = 0, bits = 0;
  std::uint32_t size = 0, offset = 0;
};

int Score(const Entry& e) {
  // The 32x32 bonus is 1048576, while a 256 pixel wide image of 32 bits scores 32 * 1024 + 256 =
  // 33024, so size wins first, then depth, then width.
  return (e.width == 32 && e.height == 32 ? 1 << 20 : 0) + e.bits * 1024 + e.width;
}

}  // namespace

IcoResult DecodeIco(std::string_view d) {
  IcoResult r;
  if (d.size() < 6 || U16(d, 0) != 0 || U16(d, 2) != 1) return {{}, "not an icon file"};
  const std::uint32_t count = U16(d, 4);
  if (count == 0 || d.size() < 6 + 16ull * count) return {{}, "icon file has no images"};

  Entry best;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t at = 6 + 16 * i;
    Entry e;
    // The directory has one byte for each side, and 0 stands for 256.
    e.width = static_cast<unsigned char>(d[at]) ? static_cast<unsigned char>(d[at]) : 256;
    e.height = static_cast<unsigned char>(d[at + 1]) ? static_cast<unsigned char>(d[at + 1]) : 256;
    e.size = U32(d, at + 8);
    e.offset = U32(d, at + 12);
    // At least 40 bytes must be there, which covers the depth read below and the header fields
    // read later; an entry that fails is passed over and the others still count.
    if (e.offset >= d.size() || e.size > d.size() - e.offset || e.size < 40) continue;
    e.bits = static_cast<int>(U16(d, e.offset + 14));
    // A size of 0 means nothing is chosen yet, as accepted entries have 40 bytes or more. On equal
    // scores the earlier entry stays.
    if (best.size == 0 || Score(e) > Score(best)) best = e;
  }
  if (best.size == 0) return {{}, "icon file has no usable image"};

  std::string_view dib = d.substr(best.offset, best.size);
  if (dib.substr(0, 4) == "\x89PNG") return {{}, "PNG-compressed icon images are not supported"};
  const std::uint32_t header = U32(dib, 0);
  const int width = static_cast<int>(U32(dib, 4));
  const int height = static_cast<int>(U32(dib, 8)) / 2;  // colour rows then mask rows
  const int bits = static_cast<int>(U16(dib, 14));
  if (header < 40 || U32(dib, 16) != 0) return {{}, "compressed icon images are not supported"};
  if (width <= 0 || height <= 0 || width > 256 || height > 256)
    return {{}, "icon image has a bad size"};
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
    return {{}, "icon image has an unsupported colour depth"};

  std::uint32_t paletteSize = bits <= 8 ? U32(dib, 32) : 0;
  // A count of 0 means the full palette, such as 16 colours at 4 bits.
  if (bits <= 8 && paletteSize == 0) paletteSize = 1u << bits;
  const std::size_t palette = header;
  const std::size_t xorAt = palette + 4ull * paletteSize;
  // Rows are padded to 4 bytes: 33 pixels at 4 bits are 132 bits, and (132 + 31) / 32 * 4 gives 20
  // bytes.
  const std::size_t xorStride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
  const std::size_t andAt = xorAt + xorStride * height;
  const std::size_t andStride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
  // An image whose mask is absent or cut short is still decoded, without transparency from a mask.
  const bool hasMask = andAt + andStride * height <= dib.size();
  // The palette lies before the colour rows, so this one test covers the reads of both.
  if (xorAt + xorStride * height > dib.size()) return {{}, "icon image is truncated"};

  r.icon.width = width;
  r.icon.height = height;
  r.icon.pixels.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const std::size_t row = xorAt + xorStride * (height - 1 - y);  // DIB rows run bottom-up
    const std::size_t maskRow = andAt + andStride * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      std::uint32_t argb = 0;
      if (bits == 32) {
        argb = U32(dib, row + 4ull * x);
      } else if (bits == 24) {
        const std::size_t p = row + 3ull * x;
        argb = 0xFF000000u | U16(dib, p) | (static_cast<std::uint32_t>(static_cast<unsigned char>(dib[p + 2])) << 16);
      } else {
        const std::size_t bitAt = static_cast<std::size_t>(x) * bits;
        const unsigned byte = static_cast<unsigned char>(dib[row + bitAt / 8]);
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by
        // 0.
        const unsigned index = (byte >> (8 - bits - bitAt % 8)) & ((1u << bits) - 1);
        // An index past a short palette gives opaque black instead of reading colour rows as
        // palette.
        argb = index < paletteSize ? (0xFF000000u | (U32(dib, palette + 4ull * index) & 0xFFFFFF))
                                   : 0xFF000000u;
      }
      if (bits != 32) argb |= 0xFF000000u;
      if (hasMask) {
        const unsigned maskByte = static_cast<unsigned char>(dib[maskRow + x / 8]);
        if (maskByte & (0x80 >> (x % 8))) argb = 0;  // screen shows through
      }
      r.icon.pixels[static_cast<std::size_t>(y) * width + x] = argb;
    }
  }
  return r;
}

}  // namespace w16rc
