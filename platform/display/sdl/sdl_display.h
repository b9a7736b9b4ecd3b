#pragma once
// The sdl display: each top-level window is a borderless host window of its size and
// place showing the surface w16 painted (caption and frame included), dragged by its
// caption through SDL's hit testing; host input comes back as InputEvents. W16_SCALE
// enlarges what is shown by a whole factor; the programs' coordinates stay unscaled.

#include <SDL.h>

#include <deque>
#include <map>
#include <memory>

#include "platform/display/display.h"
#include "platform/display/sdl/wake_signal.h"
#include "platform/display/window_stack.h"

namespace w16 {

class SdlDisplay : public DisplayBackend {
 public:
  // nullptr when SDL's video cannot start here (no display reachable).
  static std::unique_ptr<SdlDisplay> Start();
  ~SdlDisplay() override;

  const char* Name() const override { return "sdl"; }
  SIZE ScreenSize() const override;
  void CreateWindow(DisplayWindowId id, const DisplayWindowInfo& info) override;
  void DestroyWindow(DisplayWindowId id) override;
  void ShowWindow(DisplayWindowId id, bool visible) override;
  void MoveWindow(DisplayWindowId id, RECT rect) override;
  void SetCaptionArea(DisplayWindowId id, RECT caption) override;
  void SetTitle(DisplayWindowId id, const std::string& title) override;
  void RaiseWindow(DisplayWindowId id) override;
  void IconifyWindow(DisplayWindowId id, bool iconic) override;
  void Present(DisplayWindowId id, const Surface& surface) override;
  bool PollEvent(InputEvent& event) override;
  int WakeDescriptor() const override { return wake_.Descriptor(); }
  Surface ComposeScreen() const override { return stack_.Compose(ScreenSize()); }

  int Scale() const { return scale_; }

 private:
  SdlDisplay(int scale, bool wayland) : scale_(scale), wayland_(wayland) {}

  SDL_Window* HostOf(DisplayWindowId id) const;
  StackedWindow* WindowOf(Uint32 sdlWindowId);
  // Puts the window and the windows it owns on top, here and on the host.
  void Restack(DisplayWindowId id);
  void Translate(const SDL_Event& e);
  POINT HeldPointer() const;
  void TranslateWindowEvent(const SDL_WindowEvent& e);
  void Pump();
  void NoteQueuedInput();
  static SDL_HitTestResult HitTest(SDL_Window* window, const SDL_Point* area, void* self);

  int scale_;
  // On Wayland a window cannot place itself, and SDL's popups there need a parent it
  // cannot always name: menus and lists are windows of their own, placed by the compositor.
  bool wayland_;
  WindowStack stack_;
  std::map<DisplayWindowId, SDL_Window*> hosts_;
  std::deque<InputEvent> pending_;
  DisplayWindowId focused_ = 0;  // the window that has, or was last given, the keyboard focus
  WakeSignal wake_;
};

}  // namespace w16
