// The long time format built from the regional time settings: hour (with or
// without a leading zero), separator, two-digit minutes and seconds, and on
// a 12-hour clock a space and the morning or afternoon designator.
#pragma once

#include <string>

#include "vcl/system/Types.h"

namespace vcl {

struct TTimeSettings {
    bool LeadingZero = false;     // "09:05:03" rather than "9:05:03"
    bool TwentyFourHour = false;  // "21:05:03" rather than "9:05:03 pm"
    std::string Separator = ":";
    std::string TimeAMString = "am";
    std::string TimePMString = "pm";

    bool operator==(const TTimeSettings&) const = default;
};

// The settings that apply when the system has none: 12-hour, no leading
// zero, ':' and am/pm.
TTimeSettings DefaultTimeSettings();

// Derives the settings from a strftime-style time format (%H, %I, %k, %l,
// %T, %R, %r are understood) and the locale's designators; empty
// designators keep the defaults.
TTimeSettings TimeSettingsFromFormat(const std::string& format, const std::string& am = "",
                                     const std::string& pm = "", const std::string& ampmFormat = "");

// The settings of a named locale's LC_TIME category; the C and POSIX
// locales (also with a character set, as in C.UTF-8) give the defaults. Raises EConvertError naming the locale when
// it is not installed.
TTimeSettings TimeSettingsFromLocale(const std::string& localeName);

// The settings in force: taken once from the process's LC_TIME locale
// (LC_ALL, LC_TIME, LANG), unless replaced. A locale that cannot be loaded
// gives the defaults and one line on stderr naming the setting.
const TTimeSettings& CurrentTimeSettings();
void SetCurrentTimeSettings(const TTimeSettings& settings);

// The long time text of a time of day under the given settings.
std::string TimeToStr(TDateTime time, const TTimeSettings& settings);
std::string TimeToStr(TDateTime time);

}  // namespace vcl
