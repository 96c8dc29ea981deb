/*
 * Cuts a time to whole seconds and formats it as clock text padded to a steady width.
 */
#include "Ledgadgt/ClockText.h"

#include "vcl/system/DateTime.h"

namespace gadgets {

vcl::TDateTime WholeSeconds(vcl::TDateTime time) {
    vcl::Word hour, minute, second, msec;
    vcl::DecodeTime(time, hour, minute, second, msec);
    return vcl::EncodeTime(hour, minute, second, 0);
}

std::string ClockText(vcl::TDateTime time, const vcl::TTimeSettings& settings) {
    std::string text = vcl::TimeToStr(time, settings);
    // "9:05:00" has a colon second and becomes " 9:05:00"; "12:05:00" stays.
    const bool secondIsDigit = text.size() >= 2 && text[1] >= '0' && text[1] <= '9';
    if (!secondIsDigit) text.insert(text.begin(), ' ');
    return text;
}

}  // namespace gadgets
