#include "platform/user/top_level_display.h"

#include "platform/display/display.h"
#include "platform/gdi/sys_colors.h"
#include "platform/user/frame_metrics.h"
#include "platform/user/system_classes.h"

namespace w16 {

namespace {

DisplayWindowInfo InfoOf(const Window& w, const std::string& title) {
  DisplayWindowInfo info;
  info.rect = w.rect;
  info.owner = w.owner.value;
  info.caption = CaptionBar(w);
  // The boxes in the caption are buttons, not handles for dragging.
  RECT sys = SystemMenuBox(w), min = MinimizeBox(w);
  if (!IsRectEmpty(&sys)) info.caption.left = sys.right;
  if (!IsRectEmpty(&min)) info.caption.right = min.left;
  info.title = title;
  // A dropped list or a menu lives inside its owner's activation: on a real display it
  // must not take the host's focus, or the owner would lose it and close the popup.
  info.popup = w.noActivate || w.className == kMenuClass;
  return info;
}

}  // namespace

void AttachToDisplay(Window& w, const std::string& title) {
  const int width = w.rect.right - w.rect.left, height = w.rect.bottom - w.rect.top;
  w.surface = std::make_unique<Surface>(width, height, GetSysColor(COLOR_WINDOW));
  Display().CreateWindow(w.handle.value, InfoOf(w, title));
}

void DetachFromDisplay(HWND hwnd) { Display().DestroyWindow(hwnd.value); }

void UpdateDisplayPlacement(Window& w) {
  if (w.parent || !w.surface) return;
  const int width = w.rect.right - w.rect.left, height = w.rect.bottom - w.rect.top;
  if (w.surface->width != width || w.surface->height != height)
    w.surface->Resize(width, height, GetSysColor(COLOR_WINDOW));
  DisplayBackend& d = Display();
  d.MoveWindow(w.handle.value, w.rect);
  const DisplayWindowInfo info = InfoOf(w, w.text);
  d.SetCaptionArea(w.handle.value, info.caption);
  d.SetTitle(w.handle.value, w.text);
}

}  // namespace w16
