#pragma once
// Host input as plain records: what the display saw, in screen coordinates, for the
// windowing layer to turn into messages.

#include <cstdint>

#include "platform/gdi/types.h"

namespace w16 {

// Names the top-level window the display shows; the windowing layer picks the number
// (its window handle will do) when it creates the window on the display.
using DisplayWindowId = std::uint32_t;

enum class InputKind {
  MouseDown,         // button pressed
  MouseUp,           // button released
  MouseDoubleClick,  // second press of a double click (comes instead of its MouseDown)
  MouseMove,
  KeyDown,           // also repeats while held (repeat = true)
  KeyUp,
  Char,              // a character typed, after its KeyDown; Enter, Tab, Backspace and Esc
                     // type their control codes, as the platform's key translation does
  Close,             // the host asks to close the window (window manager, Alt+F4)
  Moved,             // the user moved the window on the host (caption drag): `screen`
                     // holds its new top-left
  Activated,         // the host gave the window the keyboard focus
  Iconified,         // the host minimized the window (its window manager, or on request)
  Restored,          // the host restored a minimized window
};

enum class MouseButton { None, Left, Right, Middle };

// Modifier bits.
constexpr unsigned kModShift = 1;
constexpr unsigned kModControl = 2;
constexpr unsigned kModAlt = 4;

struct InputEvent {
  InputKind kind = InputKind::MouseMove;
  DisplayWindowId window = 0;  // the window under the pointer or with the keyboard focus
  POINT screen;                // mouse events and Moved: screen coordinates
  MouseButton button = MouseButton::None;
  int virtualKey = 0;          // KeyDown/KeyUp: a VK_ code (virtual_keys.h)
  bool repeat = false;
  unsigned modifiers = 0;      // kMod* bits held at the time
  std::uint8_t character = 0;  // Char: the Windows-1252 byte
};

}  // namespace w16
