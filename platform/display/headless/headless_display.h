#pragma once
// The headless display: a virtual screen (W16_SCREEN, default 640x480) on which every
// top-level window is composed in z-order; no host window and no input of its own (the
// automation script drives the programs).

#include "platform/display/display.h"
#include "platform/display/window_stack.h"

namespace w16 {

class HeadlessDisplay : public DisplayBackend {
 public:
  explicit HeadlessDisplay(SIZE screen) : screen_(screen) {}

  const char* Name() const override { return "headless"; }
  SIZE ScreenSize() const override { return screen_; }
  void CreateWindow(DisplayWindowId id, const DisplayWindowInfo& info) override;
  void DestroyWindow(DisplayWindowId id) override;
  void ShowWindow(DisplayWindowId id, bool visible) override;
  void MoveWindow(DisplayWindowId id, RECT rect) override;
  void SetCaptionArea(DisplayWindowId id, RECT caption) override;
  void SetTitle(DisplayWindowId id, const std::string& title) override;
  void RaiseWindow(DisplayWindowId id) override;
  void IconifyWindow(DisplayWindowId id, bool iconic) override;
  void Present(DisplayWindowId id, const Surface& surface) override;
  bool PollEvent(InputEvent&) override { return false; }
  int WakeDescriptor() const override { return -1; }
  Surface ComposeScreen() const override { return stack_.Compose(screen_); }

 private:
  SIZE screen_;
  WindowStack stack_;
};

// The screen size W16_SCREEN names ("800x600"), else 640x480.
SIZE VirtualScreenSize();

}  // namespace w16
