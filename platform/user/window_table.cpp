/*
 * Owns every window and maps 16-bit handles to them. AddWindow gives out the handle and enters it
 * in the parent's children or the top-level list; RemoveWindowData undoes both and frees the
 * window. Windows live on the heap, so a Window pointer survives other insertions but not its own
 * removal, and callers look it up again after sending messages.
 */
#include <algorithm>
#include <unordered_map>

#include "platform/user/control_state.h"
#include "platform/user/dialog_state.h"
#include "platform/user/window_data.h"

namespace w16 {

Window::~Window() = default;

namespace {

struct Table {
  std::unordered_map<HWND, std::unique_ptr<Window>> windows;
  std::vector<HWND> topLevel;
  std::uint16_t next = 0x100;
};

Table& Windows() {
  static Table table;
  return table;
}

// Handles go round the 16-bit space before one is used again, so a handle kept by a
// program after its window went is found missing rather than naming a new window.
HWND NewHandle() {
  Table& t = Windows();
  for (int tries = 0; tries < 0x10000; ++tries) {
    HWND h(t.next);
    // Steps by 2 and skips values below 0x100: 0xFFFE wraps to 0, which becomes 0x100.
    t.next = static_cast<std::uint16_t>(t.next + 2);
    if (t.next < 0x100) t.next = 0x100;
    if (!t.windows.count(h)) return h;
  }
  return nullptr;
}

}  // namespace

Window* FindWindowData(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto& w = Windows().windows;
  auto it = w.find(hwnd);
  return it == w.end() ? nullptr : it->second.get();
}

const std::vector<HWND>& TopLevelWindows() { return Windows().topLevel; }

Window& AddWindow(std::unique_ptr<Window> window) {
  Table& t = Windows();
  window->handle = NewHandle();
  Window& w = *window;
  if (!w.parent) t.topLevel.push_back(w.handle);
  else if (Window* p = FindWindowData(w.parent)) p->children.push_back(w.handle);
  t.windows[w.handle] = std::move(window);
  return w;
}

void RemoveWindowData(HWND hwnd) {
  Table& t = Windows();
  // Searches the map directly because FindWindowData refuses null, and a window added without a
  // free handle sits under null.
  auto it = t.windows.find(hwnd);
  if (it == t.windows.end()) return;
  if (Window* p = FindWindowData(it->second->parent)) {
    auto& c = p->children;
    c.erase(std::remove(c.begin(), c.end(), hwnd), c.end());
  }
  t.topLevel.erase(std::remove(t.topLevel.begin(), t.topLevel.end(), hwnd), t.topLevel.end());
  t.windows.erase(it);
}

Window* TopLevelOf(Window* w) {
  while (w && w->parent) w = FindWindowData(w->parent);
  return w;
}

}  // namespace w16
