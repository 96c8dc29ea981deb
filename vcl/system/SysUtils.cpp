#include "vcl/system/SysUtils.h"

namespace vcl {

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

std::string PrintableSetting(const char* value) {
    std::string shown;
    for (const char* c = value ? value : ""; *c != '\0' && shown.size() < 40; ++c)
        shown += (*c >= 0x20 && *c < 0x7F) ? *c : '?';
    return shown;
}

}  // namespace vcl
