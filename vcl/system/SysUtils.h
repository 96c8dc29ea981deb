// Text conversions of the run-time library.
#pragma once

#include <cstdint>
#include <string>

namespace vcl {

// Signed decimal, no leading zeros or spaces, a leading '-' for negatives.
std::string IntToStr(std::int64_t value);

}  // namespace vcl
