/*
 * Keeps the windows of a virtual screen in a stack and changes their records there; nothing is
 * drawn until the screen is composed from them. Calls that look a window up by an unknown id do
 * nothing.
 */
#include "platform/display/headless/headless_display.h"

#include <cstdio>
#include <cstdlib>

namespace w16 {

SIZE VirtualScreenSize() {
  constexpr SIZE kDefault{640, 480};
  const char* text = std::getenv("W16_SCREEN");
  int w = 0, h = 0;
  char extra = 0;
  // The trailing %c catches leftover text: "800x600" converts two fields and passes, "800x600a"
  // converts three and "800" only one, so both give the default.
  if (!text || std::sscanf(text, "%dx%d%c", &w, &h, &extra) != 2) return kDefault;
  // Anything smaller than a dialog or larger than any real screen is a typing error.
  if (w < 64 || h < 64 || w > 16384 || h > 16384) return kDefault;
  return SIZE{w, h};
}

void HeadlessDisplay::CreateWindow(DisplayWindowId id, const DisplayWindowInfo& info) {
  stack_.Add(id, info);
}

void HeadlessDisplay::DestroyWindow(DisplayWindowId id) { stack_.Remove(id); }

void HeadlessDisplay::ShowWindow(DisplayWindowId id, bool visible) {
  StackedWindow* w = stack_.Find(id);
  if (!w) return;
  w->visible = visible;
  // Hiding leaves the stacking order alone; only showing moves the window to the top.
  if (visible) stack_.Raise(id);
}

// The virtual screen has no place for icons: an iconic window is simply not shown.
void HeadlessDisplay::IconifyWindow(DisplayWindowId id, bool iconic) { ShowWindow(id, !iconic); }

void HeadlessDisplay::MoveWindow(DisplayWindowId id, RECT rect) {
  if (StackedWindow* w = stack_.Find(id)) w->info.rect = rect;
}

void HeadlessDisplay::SetCaptionArea(DisplayWindowId id, RECT caption) {
  if (StackedWindow* w = stack_.Find(id)) w->info.caption = caption;
}

void HeadlessDisplay::SetTitle(DisplayWindowId id, const std::string& title) {
  if (StackedWindow* w = stack_.Find(id)) w->info.title = title;
}

void HeadlessDisplay::RaiseWindow(DisplayWindowId id) { stack_.Raise(id); }

void HeadlessDisplay::Present(DisplayWindowId id, const Surface& surface) {
  // The stack keeps its own copy, so later painting on the caller's surface stays unseen until the
  // next Present.
  if (StackedWindow* w = stack_.Find(id)) w->surface = surface;
}

std::unique_ptr<DisplayBackend> CreateHeadlessDisplay(SIZE screen) {
  return std::make_unique<HeadlessDisplay>(screen);
}

}  // namespace w16
