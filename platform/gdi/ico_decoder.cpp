// The .ico file format: a directory of images, each a device-independent bitmap of twice
// the icon's height (the colour picture, then a one-bit AND mask for transparency).

#include <cstdlib>

#include "platform/gdi/icon_image.h"

namespace w16 {
namespace {

constexpr int kPreferredSize = 32;
constexpr std::size_t kDirectoryEntrySize = 16;
constexpr std::size_t kBitmapHeaderSize = 40;

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}
  // Compares against the space left instead of adding offset and count, a sum that could wrap
  // around.
  bool Has(std::size_t offset, std::size_t count) const {
    return offset <= data_.size() && count <= data_.size() - offset;
  }
  std::uint32_t U8(std::size_t at) const { return data_[at]; }
  // Little-endian: bytes 0x20 0x01 read as 0x0120. The readers check no bounds, so callers must
  // ask Has() first.
  std::uint32_t U16(std::size_t at) const { return data_[at] | (data_[at + 1] << 8); }
  std::uint32_t U32(std::size_t at) const { return U16(at) | (U16(at + 2) << 16); }

 private:
  std::span<const std::uint8_t> data_;
};

struct Entry {
  std::size_t offset = 0;
  int width = 0;
  int bits = 0;
};

// Rows are padded to whole 32-bit units: 33 one-bit pixels need (33 + 31) / 32 = 2 units, 8 bytes,
// while 32 pixels need 4.
std::size_t RowBytes(int width, int bits) {
  return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
}

// Closest to 32 pixels wide, then the most colours.
bool Better(const Entry& a, const Entry& b) {
  const int da = std::abs(a.width - kPreferredSize);
  const int db = std::abs(b.width - kPreferredSize);
  return da != db ? da < db : a.bits > b.bits;
}

// Checks the header, works out where palette, colour rows and mask lie, then converts to top-down
// ARGB. Any unsupported format or missing colour data gives nullopt.
std::optional<IconImage> DecodeBitmap(const Reader& r, std::size_t at) {
  if (!r.Has(at, kBitmapHeaderSize) || r.U32(at) < kBitmapHeaderSize) {
    return std::nullopt;
  }
  const int width = static_cast<int>(r.U32(at + 4));
  // The stored height counts picture and mask together, so 64 means a 32-pixel icon. A negative
  // height ends up refused below.
  const int height = static_cast<int>(r.U32(at + 8)) / 2;
  const int bits = static_cast<int>(r.U16(at + 14));
  const std::uint32_t compression = r.U32(at + 16);
  std::uint32_t paletteSize = r.U32(at + 32);
  if (width <= 0 || height <= 0 || width > 256 || height > 256 || compression != 0) return std::nullopt;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
  // Zero stands for a full palette, 16 colours at 4 bits; a count too large for the depth is cut
  // to the same.
  if (bits <= 8 && (paletteSize == 0 || paletteSize > (1u << bits))) paletteSize = 1u << bits;
  if (bits > 8) paletteSize = 0;

  const std::size_t palette = at + r.U32(at);
  const std::size_t colorRows = palette + paletteSize * 4;
  const std::size_t colorRow = RowBytes(width, bits);
  const std::size_t maskRows = colorRows + colorRow * height;
  const std::size_t maskRow = RowBytes(width, 1);
  if (!r.Has(palette, paletteSize * 4) || !r.Has(colorRows, colorRow * height)) return std::nullopt;
  // A missing mask is not an error: the pixels then stay opaque unless their own alpha says
  // otherwise.
  const bool hasMask = r.Has(maskRows, maskRow * height);

  IconImage image{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    // Rows are stored bottom-up.
    const std::size_t row = colorRows + colorRow * (height - 1 - y);
    const std::size_t mask = maskRows + maskRow * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      std::uint32_t rgb = 0, alpha = 0xFF;
      if (bits <= 8) {
        const std::size_t bit = static_cast<std::size_t>(x) * bits;
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 starts at bit 8 and shifts
        // byte 1 by 4, taking its high half; x = 3 shifts by 0, taking the low half.
        const std::uint32_t index = (r.U8(row + bit / 8) >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        // The modulo keeps the index inside the palette checked above: with 10 colours, index 12
        // reads entry 2. Colours are stored blue, green, red.
        const std::size_t p = palette + (index % paletteSize) * 4;
        rgb = (r.U8(p + 2) << 16) | (r.U8(p + 1) << 8) | r.U8(p);
      } else {
        const std::size_t p = row + static_cast<std::size_t>(x) * (bits / 8);
        rgb = (r.U8(p + 2) << 16) | (r.U8(p + 1) << 8) | r.U8(p);
        if (bits == 32) {
          alpha = r.U8(p + 3);
          anyAlpha = anyAlpha || alpha != 0;
        }
      }
      // A set mask bit means transparent. 32-bit images are left out here because whether their
      // alpha counts is known only after the last pixel.
      if (hasMask && bits != 32 && ((r.U8(mask + x / 8) >> (7 - x % 8)) & 1)) alpha = 0;
      image.argb[static_cast<std::size_t>(y) * width + x] = (alpha << 24) | rgb;
    }
  }
  // A 32-bit image with no alpha at all relies on its AND mask instead.
  if (bits == 32 && !anyAlpha) {
    for (int y = 0; y < height; ++y) {
      const std::size_t mask = maskRows + maskRow * (height - 1 - y);
      for (int x = 0; x < width; ++x) {
        const bool clear = hasMask && ((r.U8(mask + x / 8) >> (7 - x % 8)) & 1);
        auto& px = image.argb[static_cast<std::size_t>(y) * width + x];
        px = (px & 0xFFFFFF) | (clear ? 0u : 0xFF000000u);
      }
    }
  }
  return image;
}

}  // namespace

// Walks the directory, keeps the best entry by Better() and decodes that one alone. A directory
// cut short fails the whole icon, whereas an entry whose image is out of range or PNG is just
// passed over.
std::optional<IconImage> DecodeIco(std::span<const std::uint8_t> ico) {
  const Reader r(ico);
  if (!r.Has(0, 6) || r.U16(0) != 0 || r.U16(2) != 1) return std::nullopt;
  const std::size_t count = r.U16(4);
  std::optional<Entry> best;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = 6 + i * kDirectoryEntrySize;
    if (!r.Has(at, kDirectoryEntrySize)) return std::nullopt;
    Entry e;
    // The width is a single byte, so 256 is stored as 0.
    e.width = r.U8(at) == 0 ? 256 : static_cast<int>(r.U8(at));
    e.offset = r.U32(at + 12);
    // PNG-compressed images start with 0x89 'P'; a bitmap header starts with its size.
    if (!r.Has(e.offset, kBitmapHeaderSize) || r.U8(e.offset) == 0x89) continue;
    // The depth comes from the bitmap's own header, not from the directory entry. On a full tie
    // the earlier entry stays.
    e.bits = static_cast<int>(r.U16(e.offset + 14));
    if (!best || Better(e, *best)) best = e;
  }
  if (!best) return std::nullopt;
  return DecodeBitmap(r, best->offset);
}

}  // namespace w16
