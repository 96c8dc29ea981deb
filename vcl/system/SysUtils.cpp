#include "vcl/system/SysUtils.h"

namespace vcl {

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

}  // namespace vcl
