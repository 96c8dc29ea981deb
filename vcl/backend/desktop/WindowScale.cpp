/*
 * Turns the VCL_SCALE setting or a display's density into a drawing factor; a 0 from
 * ScaleFromEnvironment leaves the choice to the caller.
 */
#include "vcl/backend/desktop/WindowScale.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vcl/system/SysUtils.h"

namespace vcl {

int ScaleForDpi(float dpi) {
    // Written as a negation so that NaN, for which the comparison fails, also gives 1.
    if (!(dpi > 0.0f)) return 1;  // unknown density
    // Whole multiples of the classic 96 dpi, so 144 dpi stays 1 and 192 is 2.
    int scale = int(std::floor(dpi / 96.0f));
    // 72 dpi gives 0, raised to 1; 960 dpi gives 10, cut to 8.
    return scale < 1 ? 1 : scale > kMaxWindowScale ? kMaxWindowScale : scale;
}

std::optional<int> ParseScaleSetting(const char* value, int autoScale) {
    if (value == nullptr || *value == '\0') return 1;
    if (std::strcmp(value, "auto") == 0) return autoScale;
    // The test of value[1] turns down "12" and "2x".
    if (value[0] >= '1' && value[0] <= '0' + kMaxWindowScale && value[1] == '\0')
        return value[0] - '0';
    return std::nullopt;
}

std::string BadScaleMessage(const char* value) {
    return "VCL_SCALE='" + PrintableSetting(value) +
           "' is not a window scale: use a whole number from 1 to 8 or 'auto'; drawing at scale 1";
}

int ScaleFromEnvironment() {
    const char* setting = std::getenv("VCL_SCALE");
    const std::optional<int> scale = ParseScaleSetting(setting, 0);  // 0: from the display
    if (scale) return *scale;
    std::fprintf(stderr, "%s\n", BadScaleMessage(setting).c_str());
    return 1;
}

}  // namespace vcl
