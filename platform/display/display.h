#pragma once
// The display: where top-level windows are shown and where input comes from. One narrow
// interface with one backend per folder (headless/, sdl/), chosen once per process from
// W16_UI (sdl|headless; by default sdl when a display is reachable and SDL starts, else
// headless). Nothing above this file knows which backend runs.
//
// The windowing layer owns each top-level window's Surface (the whole window, caption and
// frame included, painted through GDI) and hands it to Present after painting. All
// coordinates are the programs' screen coordinates; a W16_SCALE factor only changes what
// the host shows.

#include <memory>
#include <string>
#include <vector>

#include "platform/display/input_event.h"
#include "platform/gdi/surface.h"
#include "platform/gdi/types.h"

namespace w16 {

struct DisplayWindowInfo {
  RECT rect;                     // screen rectangle of the whole window
  DisplayWindowId owner = 0;     // 0, or the window it must stay above (modal windows)
  RECT caption;                  // window-relative area that drags the window; may be empty
  std::string title;             // for the host's task list
  bool popup = false;            // a drop-down list or menu: shown above the others but never
                                 // given the keyboard focus, and left alone by the host's
                                 // window manager
};

class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;

  virtual const char* Name() const = 0;  // "headless" or "sdl"
  // The screen size the programs see (GetSystemMetrics SM_CXSCREEN/SM_CYSCREEN).
  virtual SIZE ScreenSize() const = 0;

  // A new window, hidden, on top of the others. An id already in use is replaced.
  virtual void CreateWindow(DisplayWindowId id, const DisplayWindowInfo& info) = 0;
  virtual void DestroyWindow(DisplayWindowId id) = 0;
  // Showing also puts the window on top of the others (its owned windows stay above it),
  // without giving it the keyboard focus.
  virtual void ShowWindow(DisplayWindowId id, bool visible) = 0;
  // New screen rectangle; a new size takes effect with the next Present of that size.
  virtual void MoveWindow(DisplayWindowId id, RECT rect) = 0;
  virtual void SetCaptionArea(DisplayWindowId id, RECT caption) = 0;
  virtual void SetTitle(DisplayWindowId id, const std::string& title) = 0;
  // Puts the window on top and gives it the keyboard focus.
  virtual void RaiseWindow(DisplayWindowId id) = 0;
  // Shows the window's painted surface (its size is the window's size).
  virtual void Present(DisplayWindowId id, const Surface& surface) = 0;

  // Takes the next input event without waiting; false when there is none. Call it until
  // false before waiting: the wake descriptor only reports input not yet taken in.
  virtual bool PollEvent(InputEvent& event) = 0;
  // The descriptor that becomes readable when input arrives (-1: the backend has no
  // input). The backend registers it with AddWakeSource itself when it starts.
  virtual int WakeDescriptor() const = 0;

  // The screen as the user sees it: every visible window composed in z-order on the
  // desktop colour (COLOR_BACKGROUND).
  virtual Surface ComposeScreen() const = 0;
};

// The process's backend, chosen and started at the first call.
DisplayBackend& Display();

// A PNG of the composed screen (the automation's `snapshot`); false when it cannot be
// written.
bool SnapshotScreen(const std::string& pngPath);

// PNG files of a surface, through libpng.
bool WritePng(const Surface& surface, const std::string& path);
// Pixels 0xAARRGGBB, row after row, with their transparency.
bool WriteArgbPng(int width, int height, const std::vector<std::uint32_t>& argb, const std::string& path);
bool ReadPng(const std::string& path, Surface& surface);

// Backends by name, for tests; the headless one on a screen of the given size.
std::unique_ptr<DisplayBackend> CreateHeadlessDisplay(SIZE screen);
// nullptr when SDL cannot start (no display reachable).
std::unique_ptr<DisplayBackend> CreateSdlDisplay();

}  // namespace w16
