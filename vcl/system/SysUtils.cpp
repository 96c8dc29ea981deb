/*
 * Writes numbers and outside text as strings fit for a message.
 */
#include "vcl/system/SysUtils.h"

namespace vcl {

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

std::string PrintableSetting(const char* value, std::size_t maxLength) {
    std::string shown;
    const char* c = value ? value : "";
    for (; *c != '\0' && shown.size() < maxLength; ++c) shown += (*c >= 0x20 && *c < 0x7F) ? *c : '?';
    // Stopping before the terminator means the limit cut the value; one of exactly maxLength bytes
    // gets no dots.
    if (*c != '\0') shown += "...";
    return shown;
}

}  // namespace vcl
