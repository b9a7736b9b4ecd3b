#pragma once
// Host keys to the platform's virtual-key codes.

#include <SDL.h>

namespace w16 {

// The VK_ code of a key, or 0 for keys the programs cannot name.
int VirtualKeyOf(SDL_Keycode key);
// The kMod* bits of SDL's modifier state.
unsigned ModifiersOf(Uint16 sdlMods);
// The control character the platform's key translation makes of a key (Enter, Tab,
// Backspace, Esc), or 0: those keys type no text on the host.
int ControlCharacterOf(int virtualKey);

}  // namespace w16
