#pragma once
// Host input turned into messages, and the packing of key messages (internal).
//
// A key message's lParam keeps the platform's repeat count in its low word; the byte above
// holds the character the key types (TranslateMessage makes WM_CHAR of it), bit 25 Shift,
// bit 26 Ctrl and bit 29 Alt as they were when the key went down.

#include <cstdint>

#include "platform/display/input_event.h"
#include "platform/user/handles.h"

namespace w16 {

LPARAM MakeKeyParam(std::uint8_t character, unsigned modifiers);
std::uint8_t KeyMessageCharacter(LPARAM lParam);
unsigned KeyMessageModifiers(LPARAM lParam);

// Queues a key press (down and up) for the focus window, or the active window when no
// window has the focus. With Alt the platform's WM_SYSKEYDOWN is used.
void PostKeyPress(int virtualKey, std::uint8_t character, unsigned modifiers);

// Turns one input event of the display into messages, as if the display had just seen it.
void TakeHostEvent(const InputEvent& e);

// Takes in every input event the display has and queues its messages.
void PumpHostInput();

HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

}  // namespace w16
