// Text conversions of the run-time library.
#pragma once

#include <cstdint>
#include <string>

namespace vcl {

// Signed decimal, no leading zeros or spaces, a leading '-' for negatives.
std::string IntToStr(std::int64_t value);

// An outside value (an environment setting, say) as a one-line message may
// show it: printable ASCII kept, every other byte a '?', cut after 40
// characters, so that no value can break the line or drive the terminal.
std::string PrintableSetting(const char* value);

}  // namespace vcl
