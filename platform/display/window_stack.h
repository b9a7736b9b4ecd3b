#pragma once
// The top-level windows a display shows, back to front, with the surface each last
// presented. Both backends keep one: the headless display is nothing more, and the sdl
// display composes snapshots from it as the user sees the screen.

#include <vector>

#include "platform/display/display.h"

namespace w16 {

struct StackedWindow {
  DisplayWindowId id = 0;
  DisplayWindowInfo info;
  bool visible = false;
  Surface surface;
};

class WindowStack {
 public:
  // Adds the window on top (replacing one with the same id).
  StackedWindow& Add(DisplayWindowId id, const DisplayWindowInfo& info);
  void Remove(DisplayWindowId id);
  StackedWindow* Find(DisplayWindowId id);
  // Moves the window to the top, then the windows it owns above it, so a modal window is
  // never hidden behind its owner.
  void Raise(DisplayWindowId id);
  // Back to front.
  const std::vector<StackedWindow>& Windows() const { return windows_; }
  // The visible windows drawn in order on the desktop colour.
  Surface Compose(SIZE screen) const;

 private:
  std::vector<StackedWindow> windows_;
};

}  // namespace w16
