// The class library's integer widths. Properties keep these widths and
// their wrap-around, so a stored form or a computation overflows exactly as
// the original 16-bit programs did.
#pragma once

#include <cstdint>

namespace vcl {

using Integer = std::int16_t;   // signed 16-bit
using SmallInt = std::int16_t;
using Word = std::uint16_t;     // unsigned 16-bit
using Longint = std::int32_t;   // signed 32-bit
using Byte = std::uint8_t;
using ShortInt = std::int8_t;
using Cardinal = std::uint32_t;

// A point in time as days since 1899-12-30; the fraction is the time of day.
using TDateTime = double;

// A size the library itself adds up from sizes (a client size and the frame
// around it, the room aligned controls have taken), held to the Integer
// range: past it a window keeps the largest size instead of wrapping to a
// negative one. Property writes themselves still wrap.
constexpr Integer SaturatedInteger(int Value) {
    return Integer(Value < INT16_MIN ? INT16_MIN : Value > INT16_MAX ? INT16_MAX : Value);
}

}  // namespace vcl
