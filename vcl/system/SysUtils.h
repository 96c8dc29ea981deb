// Text conversions of the run-time library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vcl {

// Signed decimal, no leading zeros or spaces, a leading '-' for negatives.
std::string IntToStr(std::int64_t value);

// An outside value (an environment setting, or a library's message that may
// repeat one) as a one-line message may show it: printable ASCII kept, every
// other byte a '?', cut after maxLength characters with "..." marking the
// cut, so that no value can break the line, drive the terminal or bury the
// rest of the message.
std::string PrintableSetting(const char* value, std::size_t maxLength = 40);
inline std::string PrintableSetting(const std::string& value, std::size_t maxLength = 40) {
    return PrintableSetting(value.c_str(), maxLength);
}

}  // namespace vcl
