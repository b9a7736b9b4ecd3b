/*
 * Keeps the windows in a vector ordered back to front, so the last element is the topmost and
 * drawing in order lets later windows cover earlier ones. Adding first removes an entry with the
 * same id, which keeps ids unique. Adding, removing and raising move elements, so a pointer from
 * Find must not be kept across them.
 */
#include "platform/display/window_stack.h"

#include <algorithm>

#include "platform/gdi/sys_colors.h"

namespace w16 {

StackedWindow& WindowStack::Add(DisplayWindowId id, const DisplayWindowInfo& info) {
  Remove(id);
  StackedWindow& w = windows_.emplace_back();
  w.id = id;
  w.info = info;
  return w;
}

void WindowStack::Remove(DisplayWindowId id) {
  std::erase_if(windows_, [id](const StackedWindow& w) { return w.id == id; });
}

StackedWindow* WindowStack::Find(DisplayWindowId id) {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [id](const StackedWindow& w) { return w.id == id; });
  return it == windows_.end() ? nullptr : &*it;
}

// With windows 1, 2, 3 from the back and 2 owned by 1, raising 1 lifts {1, 2} and leaves 3, 1, 2.
void WindowStack::Raise(DisplayWindowId id) {
  std::vector<DisplayWindowId> lift{id};
  // Owned windows follow their owner up, in their present order; so do theirs.
  for (std::size_t i = 0; i < lift.size(); ++i) {
    for (const StackedWindow& w : windows_) {
      // Skipping ids already listed ends the walk even if owners form a loop.
      if (w.info.owner == lift[i] && w.id != id &&
          std::find(lift.begin(), lift.end(), w.id) == lift.end()) {
        lift.push_back(w.id);
      }
    }
  }
  for (DisplayWindowId lifted : lift) {
    auto it = std::find_if(windows_.begin(), windows_.end(),
                           [lifted](const StackedWindow& w) { return w.id == lifted; });
    // Rotating moves this one to the end and keeps the order of the others.
    if (it != windows_.end()) std::rotate(it, it + 1, windows_.end());
  }
}

Surface WindowStack::Compose(SIZE screen) const {
  Surface out(screen.cx, screen.cy, GetSysColor(COLOR_BACKGROUND));
  for (const StackedWindow& w : windows_) {
    if (!w.visible) continue;
    const int left = w.info.rect.left;
    const int top = w.info.rect.top;
    // A window resized but not yet repainted shows what fits of its last picture.
    const int width = std::min(w.surface.width, w.info.rect.right - left);
    const int height = std::min(w.surface.height, w.info.rect.bottom - top);
    for (int y = std::max(0, -top); y < height && top + y < out.height; ++y) {
      // Clips to the screen: with left = -10, copying starts at column 10 and lands at x 0.
      const int from = std::max(0, -left);
      const int to = std::min(width, out.width - left);
      if (from >= to) break;
      std::copy(w.surface.pixels.begin() + static_cast<std::ptrdiff_t>(y) * w.surface.width + from,
                w.surface.pixels.begin() + static_cast<std::ptrdiff_t>(y) * w.surface.width + to,
                out.pixels.begin() + static_cast<std::ptrdiff_t>(top + y) * out.width + left + from);
    }
  }
  return out;
}

}  // namespace w16
