/*
 * Turns SDL's key codes and modifier bits into the numbers the programs expect. Ranges that run in
 * step on both sides are computed by offset and the other keys are looked up in a table. The
 * display drops a key whose code comes back 0, and asks here whether a pressed key also yields a
 * character.
 */
#include "platform/display/sdl/sdl_keys.h"

#include "platform/display/input_event.h"
#include "platform/display/virtual_keys.h"

namespace w16 {
namespace {

struct KeyPair {
  SDL_Keycode sdl;
  int vk;
};

// Both keys of a left and right pair share one code, so the programs cannot tell them apart.
constexpr KeyPair kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},    {SDLK_TAB, VK_TAB},          {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},   {SDLK_ESCAPE, VK_ESCAPE},    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},      {SDLK_PAGEDOWN, VK_NEXT},    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},         {SDLK_LEFT, VK_LEFT},        {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},       {SDLK_DOWN, VK_DOWN},        {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},     {SDLK_LSHIFT, VK_SHIFT},     {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},     {SDLK_RCTRL, VK_CONTROL},    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},         {SDLK_CAPSLOCK, VK_CAPITAL}, {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CLEAR, VK_CLEAR},       {SDLK_SEMICOLON, 0xBA},      {SDLK_EQUALS, 0xBB},
    {SDLK_COMMA, 0xBC},           {SDLK_MINUS, 0xBD},          {SDLK_PERIOD, 0xBE},
    {SDLK_SLASH, 0xBF},           {SDLK_BACKQUOTE, 0xC0},      {SDLK_LEFTBRACKET, 0xDB},
    {SDLK_BACKSLASH, 0xDC},       {SDLK_RIGHTBRACKET, 0xDD},   {SDLK_QUOTE, 0xDE},
};

}  // namespace

int VirtualKeyOf(SDL_Keycode key) {
  // SDL names letter keys by their lower-case character: SDLK_c gives 'A' + 2 = 0x43.
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
  // SDL numbers keypad 0 after 9, hence its own test below; keypad 5 gives 0x61 + 4 = 0x65.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 0x61 + (key - SDLK_KP_1);  // VK_NUMPAD1..
  if (key == SDLK_KP_0) return 0x60;
  for (const KeyPair& k : kKeys) {
    if (k.sdl == key) return k.vk;
  }
  return 0;
}

unsigned ModifiersOf(Uint16 mods) {
  unsigned out = 0;
  // Each KMOD mask here covers the left and the right key.
  if (mods & KMOD_SHIFT) out |= kModShift;
  if (mods & KMOD_CTRL) out |= kModControl;
  if (mods & KMOD_ALT) out |= kModAlt;
  return out;
}

int ControlCharacterOf(int virtualKey) {
  switch (virtualKey) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
      return virtualKey;  // their codes are the characters 8, 9, 13 and 27
    default:
      return 0;
  }
}

}  // namespace w16
