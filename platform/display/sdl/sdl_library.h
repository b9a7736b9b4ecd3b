#pragma once
// SDL, loaded when the sdl display starts rather than when the program does: a program that
// never shows a window on the host (the w16 tool reading a profile, any headless run) maps
// none of SDL's libraries (X11, audio, Wayland...), so its start costs no more than its own.
//
// The functions are those of SDL's own headers, called through the loaded library:
// Sdl().CreateWindow(...) is SDL_CreateWindow.

#include <SDL.h>

namespace w16 {

#define W16_SDL_FUNCTIONS(X) \
  X(CreateRGBSurfaceWithFormatFrom) \
  X(CreateWindow) \
  X(DestroyWindow) \
  X(FreeSurface) \
  X(GetDisplayBounds) \
  X(GetDisplayDPI) \
  X(GetGlobalMouseState) \
  X(GetModState) \
  X(GetWindowDisplayIndex) \
  X(GetWindowID) \
  X(GetWindowSurface) \
  X(HideWindow) \
  X(InitSubSystem) \
  X(MinimizeWindow) \
  X(PeepEvents) \
  X(PollEvent) \
  X(PumpEvents) \
  X(QuitSubSystem) \
  X(RaiseWindow) \
  X(RestoreWindow) \
  X(SetHint) \
  X(SetWindowHitTest) \
  X(SetWindowInputFocus) \
  X(SetWindowModalFor) \
  X(SetWindowPosition) \
  X(SetWindowSize) \
  X(SetWindowTitle) \
  X(ShowWindow) \
  X(StartTextInput) \
  X(UpdateWindowSurface) \
  X(UpperBlit) \
  X(UpperBlitScaled)

struct SdlLibrary {
#define W16_SDL_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
  W16_SDL_FUNCTIONS(W16_SDL_MEMBER)
#undef W16_SDL_MEMBER
  // Declared in SDL_syswm.h, whose X headers bring macros that clash with ordinary names.
  SDL_bool (*GetWindowWMInfo)(SDL_Window*, struct SDL_SysWMinfo*) = nullptr;
};

// Loads SDL at the first call; false when it cannot be loaded (not installed, or a
// function missing), and the sdl display is then not available.
bool LoadSdl();

// The loaded functions; only after LoadSdl() gave true.
const SdlLibrary& Sdl();

}  // namespace w16
