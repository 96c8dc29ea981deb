// Maps SDL's key codes to the virtual-key codes key events carry, and the
// keys that type a control character to that character.
#pragma once

#include <SDL2/SDL_keycode.h>

#include "vcl/backend/VirtualKeys.h"

namespace vcl {

// 0 for keys without a virtual-key code.
TVirtualKey VirtualKeyFromSdl(SDL_Keycode key);

// Backspace, Tab, Enter and Escape type a character of their own (8, 9, 13,
// 27) that SDL's text input does not report; 0 for every other key.
unsigned char ControlCharFromSdl(SDL_Keycode key);

}  // namespace vcl
