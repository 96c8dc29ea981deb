// The text an LED clock shows for a time of day: the long time text of the
// regional time settings, with a space in front when the hour has one
// digit, so that the hour always takes two cells and the colons stay put.
#pragma once

#include <string>

#include "vcl/system/TimeFormat.h"
#include "vcl/system/Types.h"

namespace gadgets {

// The time truncated to whole seconds: what the clock compares and shows.
vcl::TDateTime WholeSeconds(vcl::TDateTime time);

std::string ClockText(vcl::TDateTime time, const vcl::TTimeSettings& settings);

}  // namespace gadgets
