// Maps X key symbols to the virtual-key codes key events carry. The key
// symbol is the key's own (first level, first group), so Shift+A and a are
// both 'A', as on the platform.
#pragma once

#include "vcl/backend/VirtualKeys.h"

namespace vcl {

// 0 for keys without a virtual-key code.
TVirtualKey VirtualKeyFromKeysym(unsigned long keysym);

// Backspace, Tab, Enter and Escape type a character of their own (8, 9, 13,
// 27), reported apart from typed text; 0 for every other key.
unsigned char ControlCharFromKeysym(unsigned long keysym);

}  // namespace vcl
