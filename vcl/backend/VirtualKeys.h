// The virtual-key codes that key events carry (TBackendEvent::Key), with the
// platform's values so that code written against them reads the same here.
// Letters and digits are their upper-case ASCII codes ('A'..'Z', '0'..'9').
#pragma once

#include <cstdint>

namespace vcl {

using TVirtualKey = std::uint16_t;

// The mouse buttons share the number range with the keys. They are not consecutive: VK_CANCEL sits
// between the right and the middle button.
constexpr TVirtualKey VK_LBUTTON = 0x01;
constexpr TVirtualKey VK_RBUTTON = 0x02;
constexpr TVirtualKey VK_CANCEL = 0x03;
constexpr TVirtualKey VK_MBUTTON = 0x04;
constexpr TVirtualKey VK_BACK = 0x08;
constexpr TVirtualKey VK_TAB = 0x09;
constexpr TVirtualKey VK_CLEAR = 0x0C;
constexpr TVirtualKey VK_RETURN = 0x0D;
// This code and the next two do not tell left from right; the codes from VK_LSHIFT on do.
constexpr TVirtualKey VK_SHIFT = 0x10;
constexpr TVirtualKey VK_CONTROL = 0x11;
constexpr TVirtualKey VK_MENU = 0x12;  // Alt
constexpr TVirtualKey VK_PAUSE = 0x13;
constexpr TVirtualKey VK_CAPITAL = 0x14;
constexpr TVirtualKey VK_ESCAPE = 0x1B;
constexpr TVirtualKey VK_SPACE = 0x20;
// From here on codes collide with ASCII characters that mean something else: VK_LEFT is '%' and
// VK_DELETE is '.'. A character must therefore not be used as a key code unless it is an
// upper-case letter or a digit.
constexpr TVirtualKey VK_PRIOR = 0x21;  // Page Up
constexpr TVirtualKey VK_NEXT = 0x22;   // Page Down
constexpr TVirtualKey VK_END = 0x23;
constexpr TVirtualKey VK_HOME = 0x24;
// The arrows run left, up, right, down without a gap, so key - VK_LEFT gives 0 to 3.
constexpr TVirtualKey VK_LEFT = 0x25;
constexpr TVirtualKey VK_UP = 0x26;
constexpr TVirtualKey VK_RIGHT = 0x27;
constexpr TVirtualKey VK_DOWN = 0x28;
constexpr TVirtualKey VK_SELECT = 0x29;
constexpr TVirtualKey VK_PRINT = 0x2A;
constexpr TVirtualKey VK_EXECUTE = 0x2B;
constexpr TVirtualKey VK_SNAPSHOT = 0x2C;
constexpr TVirtualKey VK_INSERT = 0x2D;
constexpr TVirtualKey VK_DELETE = 0x2E;
constexpr TVirtualKey VK_HELP = 0x2F;
constexpr TVirtualKey VK_LWIN = 0x5B;
constexpr TVirtualKey VK_RWIN = 0x5C;
constexpr TVirtualKey VK_APPS = 0x5D;
// Digit 7 is 0x67, and digit 9 at 0x69 ends the run just before VK_MULTIPLY. Lower-case letters
// fall into this range: 'a' is 0x61, the code of keypad 1, so letters must be made upper-case
// first.
constexpr TVirtualKey VK_NUMPAD0 = 0x60;  // VK_NUMPAD0 + n for digit n
constexpr TVirtualKey VK_MULTIPLY = 0x6A;
constexpr TVirtualKey VK_ADD = 0x6B;
constexpr TVirtualKey VK_SEPARATOR = 0x6C;
constexpr TVirtualKey VK_SUBTRACT = 0x6D;
constexpr TVirtualKey VK_DECIMAL = 0x6E;
constexpr TVirtualKey VK_DIVIDE = 0x6F;
constexpr TVirtualKey VK_F1 = 0x70;  // VK_F1 + n - 1 for Fn, up to F24
constexpr TVirtualKey VK_F2 = 0x71;
constexpr TVirtualKey VK_F3 = 0x72;
constexpr TVirtualKey VK_F4 = 0x73;
constexpr TVirtualKey VK_F5 = 0x74;
constexpr TVirtualKey VK_F6 = 0x75;
constexpr TVirtualKey VK_F7 = 0x76;
constexpr TVirtualKey VK_F8 = 0x77;
constexpr TVirtualKey VK_F9 = 0x78;
constexpr TVirtualKey VK_F10 = 0x79;
constexpr TVirtualKey VK_F11 = 0x7A;
constexpr TVirtualKey VK_F12 = 0x7B;
// The formula gives 0x70 + 23 = 0x87. F13 to F23 have no names here and are reached the same way,
// F13 being 0x7C.
constexpr TVirtualKey VK_F24 = 0x87;
constexpr TVirtualKey VK_NUMLOCK = 0x90;
constexpr TVirtualKey VK_SCROLL = 0x91;
// In each of these three pairs the right-hand key is the left-hand one plus 1.
constexpr TVirtualKey VK_LSHIFT = 0xA0;
constexpr TVirtualKey VK_RSHIFT = 0xA1;
constexpr TVirtualKey VK_LCONTROL = 0xA2;
constexpr TVirtualKey VK_RCONTROL = 0xA3;
constexpr TVirtualKey VK_LMENU = 0xA4;
constexpr TVirtualKey VK_RMENU = 0xA5;
// The punctuation keys of a US layout.
constexpr TVirtualKey VK_OEM_1 = 0xBA;       // ;
// The code names the key and not the character, so '=' and '+' on this key both carry 0xBB.
constexpr TVirtualKey VK_OEM_PLUS = 0xBB;    // =
constexpr TVirtualKey VK_OEM_COMMA = 0xBC;   // ,
constexpr TVirtualKey VK_OEM_MINUS = 0xBD;   // -
constexpr TVirtualKey VK_OEM_PERIOD = 0xBE;  // .
constexpr TVirtualKey VK_OEM_2 = 0xBF;       // /
constexpr TVirtualKey VK_OEM_3 = 0xC0;       // `
// The numbers jump from 0xC0 to 0xDB here, so the punctuation keys cannot be tested as one range.
constexpr TVirtualKey VK_OEM_4 = 0xDB;       // [
constexpr TVirtualKey VK_OEM_5 = 0xDC;       // backslash
constexpr TVirtualKey VK_OEM_6 = 0xDD;       // ]
constexpr TVirtualKey VK_OEM_7 = 0xDE;       // '

}  // namespace vcl
