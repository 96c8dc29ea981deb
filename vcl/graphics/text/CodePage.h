// Characters are single bytes of the classic Western 8-bit code page; fonts
// are indexed by Unicode. This is the one place the two meet.
#pragma once

#include <cstdint>

namespace vcl {

// The Unicode code point of a byte of the Western code page (windows-1252).
// The five bytes that code page leaves unassigned map to the C1 control of
// the same value, as the platform's own conversion does.
char32_t CodePageToUnicode(unsigned char c);

}  // namespace vcl
