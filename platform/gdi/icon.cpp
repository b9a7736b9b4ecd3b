// Icon handles and DrawIcon.

#include "platform/gdi/icon.h"

#include <array>

#include "platform/gdi/device_context.h"
#include "platform/gdi/handle_table.h"
#include "platform/gdi/icon_image.h"

namespace w16 {
namespace {

struct IconEntry {
  IconImage image;
  bool system = false;  // never destroyed
};

// A function-local static, so the table is built on first use and every function here shares it.
HandleTable<IconEntry>& Icons() {
  static HandleTable<IconEntry> table(0x3000000);
  return table;
}

HICON AddIcon(IconImage image, bool system = false) {
  return Icons().Add<HICON>(IconEntry{std::move(image), system});
}

// The pointer leads into the table's own entry, so don't keep it past a DestroyIcon of the same
// handle.
const IconImage* FindIcon(HICON icon) {
  const IconEntry* entry = Icons().Find(icon);
  return entry ? &entry->image : nullptr;
}

}  // namespace

HICON CreateIconFromIco(std::span<const std::uint8_t> ico) {
  std::optional<IconImage> image = DecodeIco(ico);
  return image ? AddIcon(std::move(*image)) : nullptr;
}

HICON CreateIconFromPixels(int width, int height, std::span<const std::uint32_t> argb) {
  // The sign checks come first because the cast would turn a negative width into a huge size_t.
  // The pixel count must match exactly: a 16x16 icon needs 256 entries, and DrawIcon indexes the
  // pixels relying on that.
  if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * height) {
    return nullptr;
  }
  return AddIcon(IconImage{width, height, {argb.begin(), argb.end()}});
}

HICON LoadSystemIcon(int idi) {
  static std::array<HICON, 5> loaded{};
  // IDI_APPLICATION (32512) gives slot 0 and IDI_ASTERISK (32516) slot 4.
  const int slot = idi - IDI_APPLICATION;
  if (slot < 0 || slot >= static_cast<int>(loaded.size())) return nullptr;
  if (!loaded[slot]) {
    // Each icon is drawn at its first request and its handle reused afterwards. If drawing yields
    // nothing, the slot stays null and the next call tries again.
    if (std::optional<IconImage> image = DrawSystemIcon(idi)) loaded[slot] = AddIcon(std::move(*image), true);
  }
  return loaded[slot];
}

BOOL DestroyIcon(HICON icon) {
  const IconEntry* entry = Icons().Find(icon);
  if (!entry) return 0;
  // A system icon reports success but stays in the table, since LoadSystemIcon keeps handing out
  // the same handle.
  if (!entry->system) Icons().Remove(icon);
  return 1;
}

BOOL DrawIcon(HDC handle, int x, int y, HICON icon) {
  DeviceContext* dc = FindDC(handle);
  const IconImage* image = FindIcon(icon);
  if (!dc || !image) return 0;
  for (int row = 0; row < image->height; ++row) {
    for (int col = 0; col < image->width; ++col) {
      const std::uint32_t px = image->argb[static_cast<std::size_t>(row) * image->width + col];
      // Icons of the platform's time are either opaque or clear at each pixel.
      if ((px >> 24) >= 0x80) PlotPixel(*dc, x + col, y + row, FromPixel(px & 0xFFFFFF));
    }
  }
  return 1;
}

SIZE GetIconSize(HICON icon) {
  const IconImage* image = FindIcon(icon);
  return image ? SIZE{image->width, image->height} : SIZE{};
}

}  // namespace w16
