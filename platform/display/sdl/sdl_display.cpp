#include "platform/display/sdl/sdl_display.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/display/sdl/sdl_keys.h"
#include "platform/display/sdl/sdl_library.h"
#include "platform/display/sdl/display_connection.h"
#include "platform/gdi/rect.h"
#include "platform/kernel/windows1252.h"
#include "platform/kernel/event_wait.h"

namespace w16 {
namespace {

constexpr int kMaxScale = 8;
// Above this many dots per inch the display counts as high-density and is shown at 2x.
constexpr float kHighDensityDpi = 168.0f;

int ScaleFactor() {
  if (const char* text = std::getenv("W16_SCALE")) {
    const int scale = std::atoi(text);
    if (scale >= 1 && scale <= kMaxScale) return scale;
  }
  float dpi = 0;
  if (Sdl().GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi >= kHighDensityDpi) return 2;
  return 1;
}

MouseButton ButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    default:
      return MouseButton::None;
  }
}

void Blit(SDL_Window* window, const Surface& surface, int scale) {
  if (surface.width <= 0 || surface.height <= 0) return;
  SDL_Surface* target = Sdl().GetWindowSurface(window);
  if (!target) return;
  SDL_Surface* source = Sdl().CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(surface.pixels.data()), surface.width, surface.height, 32,
      surface.width * 4, SDL_PIXELFORMAT_RGB888);
  if (!source) return;
  SDL_Rect dest{0, 0, surface.width * scale, surface.height * scale};
  if (scale == 1) {
    Sdl().UpperBlit(source, nullptr, target, &dest);
  } else {
    Sdl().UpperBlitScaled(source, nullptr, target, &dest);
  }
  Sdl().FreeSurface(source);
  Sdl().UpdateWindowSurface(window);
}

bool Given(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Brings up SDL's video on one driver; false when it cannot reach that display.
bool StartVideo(const char* driver) {
  Sdl().SetHint(SDL_HINT_VIDEODRIVER, driver);
  // On X, windows show pictures w16 painted straight from memory; a GL framebuffer would load
  // a GL driver, its threads and tens of megabytes for the same pixels. A Wayland compositor
  // takes a window's pixels only through a renderer, so there SDL may use one.
  Sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, std::string_view(driver) == "x11" ? "0" : "1");
  return Sdl().InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// Whether a window's pictures can reach the screen: on Wayland that takes a renderer, which
// a system without GL drivers (or with SDL told to use none) cannot make. Windows nobody
// could see would leave a program waiting on them for ever.
bool CanShowPictures() {
  SDL_Window* probe = Sdl().CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
  const bool shows = probe && Sdl().GetWindowSurface(probe);
  if (probe) Sdl().DestroyWindow(probe);
  return shows;
}

}  // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::Start() {
  // X is the display of choice (under a Wayland session that is XWayland); Wayland itself
  // where only it is set, or where the X display named cannot be reached.
  const bool x = Given("DISPLAY");
  const bool wayland = Given("WAYLAND_DISPLAY");
  if ((!x && !wayland) || !LoadSdl()) return nullptr;
  Sdl().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  Sdl().SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  Sdl().SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  const bool onX = x && StartVideo("x11");
  if (!onX && !(wayland && StartVideo("wayland"))) return nullptr;
  if (!onX && !CanShowPictures()) {
    Sdl().QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  Sdl().StartTextInput();
  std::unique_ptr<SdlDisplay> sdl(new SdlDisplay(ScaleFactor(), !onX));
  AddWakeSource(sdl->wake_.Descriptor());
  return sdl;
}

SdlDisplay::~SdlDisplay() {
  RemoveWakeSource(wake_.Descriptor());
  for (auto& [id, window] : hosts_) Sdl().DestroyWindow(window);
  Sdl().QuitSubSystem(SDL_INIT_VIDEO);
}

SIZE SdlDisplay::ScreenSize() const {
  int index = 0;
  for (const StackedWindow& w : stack_.Windows()) {
    if (SDL_Window* host = HostOf(w.id); host && w.visible) index = Sdl().GetWindowDisplayIndex(host);
  }
  SDL_Rect bounds;
  if (index < 0 || Sdl().GetDisplayBounds(index, &bounds) != 0) return SIZE{640, 480};
  return SIZE{bounds.w / scale_, bounds.h / scale_};
}

SDL_Window* SdlDisplay::HostOf(DisplayWindowId id) const {
  auto it = hosts_.find(id);
  return it == hosts_.end() ? nullptr : it->second;
}

StackedWindow* SdlDisplay::WindowOf(Uint32 sdlWindowId) {
  for (auto& [id, window] : hosts_) {
    if (Sdl().GetWindowID(window) == sdlWindowId) return stack_.Find(id);
  }
  return nullptr;
}

void SdlDisplay::CreateWindow(DisplayWindowId id, const DisplayWindowInfo& info) {
  DestroyWindow(id);
  stack_.Add(id, info);
  const RECT& r = info.rect;
  SDL_Window* window = Sdl().CreateWindow(
      Windows1252ToUtf8(info.title).c_str(), r.left * scale_, r.top * scale_,
      std::max(1, r.right - r.left) * scale_, std::max(1, r.bottom - r.top) * scale_,
      SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN |
          (info.popup ? (wayland_ ? 0 : SDL_WINDOW_POPUP_MENU) | SDL_WINDOW_SKIP_TASKBAR : 0));
  // Without a host window the window still lives on the composed screen.
  if (!window) return;
  hosts_[id] = window;
  Sdl().SetWindowHitTest(window, &SdlDisplay::HitTest, this);
  if (SDL_Window* owner = HostOf(info.owner)) Sdl().SetWindowModalFor(window, owner);
  wake_.Watch(ConnectionDescriptor(window));
}

void SdlDisplay::DestroyWindow(DisplayWindowId id) {
  if (SDL_Window* window = HostOf(id)) Sdl().DestroyWindow(window);
  hosts_.erase(id);
  stack_.Remove(id);
}

void SdlDisplay::ShowWindow(DisplayWindowId id, bool visible) {
  StackedWindow* w = stack_.Find(id);
  if (!w) return;
  w->visible = visible;
  SDL_Window* window = HostOf(id);
  if (!visible) {
    if (window) Sdl().HideWindow(window);
    NoteQueuedInput();
    return;
  }
  if (window) {
    Sdl().ShowWindow(window);
    Blit(window, w->surface, scale_);
  }
  Restack(id);
  NoteQueuedInput();
}

void SdlDisplay::IconifyWindow(DisplayWindowId id, bool iconic) {
  StackedWindow* w = stack_.Find(id);
  SDL_Window* window = HostOf(id);
  if (!w || !window) return;
  w->visible = !iconic;
  if (iconic) {
    Sdl().MinimizeWindow(window);
  } else {
    Sdl().RestoreWindow(window);
    Restack(id);
  }
  NoteQueuedInput();
}

void SdlDisplay::MoveWindow(DisplayWindowId id, RECT rect) {
  StackedWindow* w = stack_.Find(id);
  if (!w) return;
  w->info.rect = rect;
  if (SDL_Window* window = HostOf(id)) {
    Sdl().SetWindowPosition(window, rect.left * scale_, rect.top * scale_);
    Sdl().SetWindowSize(window, std::max(1, rect.right - rect.left) * scale_,
                      std::max(1, rect.bottom - rect.top) * scale_);
    NoteQueuedInput();
  }
}

void SdlDisplay::SetCaptionArea(DisplayWindowId id, RECT caption) {
  if (StackedWindow* w = stack_.Find(id)) w->info.caption = caption;
}

void SdlDisplay::SetTitle(DisplayWindowId id, const std::string& title) {
  if (StackedWindow* w = stack_.Find(id)) w->info.title = title;
  if (SDL_Window* window = HostOf(id)) Sdl().SetWindowTitle(window, Windows1252ToUtf8(title).c_str());
}

void SdlDisplay::Restack(DisplayWindowId id) {
  stack_.Raise(id);
  // The host stacks in the same order: the raised window, then the windows it owns.
  bool above = false;
  for (const StackedWindow& w : stack_.Windows()) {
    above = above || w.id == id;
    SDL_Window* window = HostOf(w.id);
    if (above && window && w.visible) Sdl().RaiseWindow(window);
  }
}

void SdlDisplay::RaiseWindow(DisplayWindowId id) {
  Restack(id);
  const StackedWindow* w = stack_.Find(id);
  SDL_Window* window = HostOf(id);
  if (w && window && w->visible && !w->info.popup) {
    focused_ = id;
    Sdl().SetWindowInputFocus(window);
  }
  NoteQueuedInput();
}

void SdlDisplay::Present(DisplayWindowId id, const Surface& surface) {
  StackedWindow* w = stack_.Find(id);
  if (!w) return;
  w->surface = surface;
  SDL_Window* window = HostOf(id);
  if (!window || !w->visible) return;
  Blit(window, surface, scale_);
  NoteQueuedInput();
}

void SdlDisplay::NoteQueuedInput() {
  // Calls that wait for the X server (drawing, mapping a window) read the input that
  // arrives meanwhile into the client's queue, where the connection's descriptor no longer
  // shows it; the wake signal must.
  Sdl().PumpEvents();
  if (Sdl().PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) wake_.Raise();
}

bool SdlDisplay::PollEvent(InputEvent& event) {
  if (pending_.empty()) Pump();
  if (pending_.empty()) {
    wake_.Clear();
    return false;
  }
  event = pending_.front();
  pending_.pop_front();
  return true;
}

void SdlDisplay::Pump() {
  SDL_Event e;
  while (Sdl().PollEvent(&e)) Translate(e);
}

// While a button is held the window under it may be moving (its frame dragged by the left
// or top edge): an event's window-relative point was taken against where the host had the
// window then, which our rectangle may no longer be. The pointer's place on the screen is
// right whatever the window did.
POINT SdlDisplay::HeldPointer() const {
  int x = 0, y = 0;
  Sdl().GetGlobalMouseState(&x, &y);
  return POINT{x / scale_, y / scale_};
}

void SdlDisplay::Translate(const SDL_Event& e) {
  InputEvent ev;
  ev.modifiers = ModifiersOf(Sdl().GetModState());
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const StackedWindow* w = WindowOf(e.button.windowID);
      if (!w || ButtonOf(e.button.button) == MouseButton::None) return;
      ev.window = w->id;
      ev.button = ButtonOf(e.button.button);
      ev.screen = e.type == SDL_MOUSEBUTTONUP ? HeldPointer()
                                              : POINT{w->info.rect.left + e.button.x / scale_,
                                                      w->info.rect.top + e.button.y / scale_};
      const bool doubled = e.button.clicks >= 2 && e.button.clicks % 2 == 0;
      ev.kind = e.type == SDL_MOUSEBUTTONUP ? InputKind::MouseUp
                : doubled                    ? InputKind::MouseDoubleClick
                                             : InputKind::MouseDown;
      break;
    }
    case SDL_MOUSEMOTION: {
      const StackedWindow* w = WindowOf(e.motion.windowID);
      if (!w) return;
      ev.kind = InputKind::MouseMove;
      ev.window = w->id;
      ev.screen = e.motion.state ? HeldPointer()
                                 : POINT{w->info.rect.left + e.motion.x / scale_, w->info.rect.top + e.motion.y / scale_};
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const StackedWindow* w = WindowOf(e.key.windowID);
      ev.virtualKey = VirtualKeyOf(e.key.keysym.sym);
      if (!w || ev.virtualKey == 0) return;
      ev.kind = e.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
      ev.window = w->id;
      ev.repeat = e.key.repeat != 0;
      ev.modifiers = ModifiersOf(e.key.keysym.mod);
      pending_.push_back(ev);
      if (const int ch = ControlCharacterOf(ev.virtualKey); ch && ev.kind == InputKind::KeyDown) {
        ev.kind = InputKind::Char;
        ev.character = static_cast<std::uint8_t>(ch);
        pending_.push_back(ev);
      }
      return;
    }
    case SDL_TEXTINPUT: {
      const StackedWindow* w = WindowOf(e.text.windowID);
      // Alt with a letter is a mnemonic, not typing (AltGr, the right Alt, still types).
      if (!w || (Sdl().GetModState() & KMOD_LALT)) return;
      ev.kind = InputKind::Char;
      ev.window = w->id;
      for (char ch : Utf8ToWindows1252(e.text.text)) {
        ev.character = static_cast<std::uint8_t>(ch);
        pending_.push_back(ev);
      }
      return;
    }
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(e.window);
      return;
    default:
      return;
  }
  pending_.push_back(ev);
}

void SdlDisplay::TranslateWindowEvent(const SDL_WindowEvent& e) {
  StackedWindow* w = WindowOf(e.windowID);
  if (!w) return;
  InputEvent ev;
  ev.window = w->id;
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      ev.kind = InputKind::Close;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // The focus the program gave is no news to it; only the user's choice is reported.
      if (w->id == focused_) return;
      focused_ = w->id;
      ev.kind = InputKind::Activated;
      break;
    case SDL_WINDOWEVENT_MOVED: {
      const POINT to{e.data1 / scale_, e.data2 / scale_};
      RECT& r = w->info.rect;
      if (to.x == r.left && to.y == r.top) return;
      OffsetRect(&r, to.x - r.left, to.y - r.top);
      ev.kind = InputKind::Moved;
      ev.screen = to;
      break;
    }
    case SDL_WINDOWEVENT_EXPOSED:
      if (SDL_Window* window = HostOf(w->id)) Blit(window, w->surface, scale_);
      return;
    // The window manager's own minimize and restore (its buttons, the task bar).
    case SDL_WINDOWEVENT_MINIMIZED: ev.kind = InputKind::Iconified; break;
    case SDL_WINDOWEVENT_RESTORED: ev.kind = InputKind::Restored; break;
    default:
      return;
  }
  pending_.push_back(ev);
}

SDL_HitTestResult SdlDisplay::HitTest(SDL_Window* window, const SDL_Point* area, void* self) {
  auto* display = static_cast<SdlDisplay*>(self);
  const StackedWindow* w = display->WindowOf(Sdl().GetWindowID(window));
  if (!w) return SDL_HITTEST_NORMAL;
  const POINT p{area->x / display->scale_, area->y / display->scale_};
  return PtInRect(&w->info.caption, p) ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

std::unique_ptr<DisplayBackend> CreateSdlDisplay() { return SdlDisplay::Start(); }

}  // namespace w16
