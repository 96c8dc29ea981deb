/*
 * Reduces a locale's strftime-style time pattern to the few settings TimeToStr needs, and writes
 * times with them. TimeSettingsFromLocale fetches the pattern and designators of a named locale
 * and hands them to TimeSettingsFromFormat, which expands and scans the pattern.
 * CurrentTimeSettings does this on first use and keeps the result in a variable shared by the
 * whole process, which SetCurrentTimeSettings overwrites.
 */
#include "vcl/system/TimeFormat.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "vcl/system/DateTime.h"
#include "vcl/system/Exceptions.h"
#include "vcl/system/SysUtils.h"

namespace vcl {

namespace {

// Empty until the first reading or an explicit set; once filled, the environment is not looked at
// again.
std::optional<TTimeSettings> current;

// Expands the composite conversions into hour, minute and second fields.
std::string ExpandFormat(const std::string& format, const std::string& ampmFormat) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        char c = format[++i];
        // "%OH" is read as "%H"; a modifier that ends the pattern is dropped.
        if (c == 'E' || c == 'O') {  // modifiers: use the plain conversion
            if (i + 1 >= format.size()) break;
            c = format[++i];
        }
        switch (c) {
            case 'T': out += "%H:%M:%S"; break;
            case 'R': out += "%H:%M"; break;
            // The nested call passes an empty 12-hour pattern, so a %r inside ampmFormat becomes
            // the fixed text and the recursion stops there.
            case 'r': out += ampmFormat.empty() ? std::string("%I:%M:%S %p") : ExpandFormat(ampmFormat, ""); break;
            default: out += '%'; out += c; break;
        }
    }
    return out;
}

}  // namespace

TTimeSettings DefaultTimeSettings() { return TTimeSettings{}; }

TTimeSettings TimeSettingsFromFormat(const std::string& format, const std::string& am,
                                     const std::string& pm, const std::string& ampmFormat) {
    TTimeSettings s;
    std::string f = ExpandFormat(format, ampmFormat);
    std::size_t hourAt = std::string::npos;
    for (std::size_t i = 0; i + 1 < f.size(); ++i) {
        if (f[i] != '%') continue;
        char c = f[i + 1];
        if (c == 'H' || c == 'I' || c == 'k' || c == 'l') {
            s.TwentyFourHour = (c == 'H' || c == 'k');
            s.LeadingZero = (c == 'H' || c == 'I');
            hourAt = i + 2;
            break;
        }
        // Skips the conversion letter as well, so in "%%H" the second '%' is not taken for the
        // start of an hour conversion.
        ++i;
    }
    if (hourAt != std::string::npos) {
        std::size_t minuteAt = f.find("%M", hourAt);
        // The text between the hour and %M is the separator: "%H.%M.%S" gives hourAt 2, minuteAt 3
        // and ".". If the two touch, the default stays.
        if (minuteAt != std::string::npos && minuteAt > hourAt) s.Separator = f.substr(hourAt, minuteAt - hourAt);
    }
    if (!am.empty()) s.TimeAMString = am;
    if (!pm.empty()) s.TimePMString = pm;
    return s;
}

namespace {
// The C locale in any of its spellings: "C", "POSIX", "C.UTF-8", "C.utf8".
bool IsCLocale(const std::string& name) {
    const std::string base = name.substr(0, name.find_first_of(".@"));
    return base == "C" || base == "POSIX";
}
}  // namespace

TTimeSettings TimeSettingsFromLocale(const std::string& localeName) {
    // Answered before any pattern is read: the C locale's own "%H:%M:%S" would give a 24-hour
    // clock with a leading zero.
    if (IsCLocale(localeName)) return DefaultTimeSettings();
    locale_t loc = newlocale(LC_TIME_MASK, localeName.c_str(), locale_t(0));
    if (loc == locale_t(0))
        throw EConvertError("locale '" + PrintableSetting(localeName) + "' is not installed");
    // All four texts are copied before freelocale, because the pointers nl_langinfo_l returns need
    // not outlive the locale.
    std::string fmt = nl_langinfo_l(T_FMT, loc);
    std::string ampm = nl_langinfo_l(T_FMT_AMPM, loc);
    std::string am = nl_langinfo_l(AM_STR, loc);
    std::string pm = nl_langinfo_l(PM_STR, loc);
    freelocale(loc);
    return TimeSettingsFromFormat(fmt, am, pm, ampm);
}

const TTimeSettings& CurrentTimeSettings() {
    if (!current) {
        const char* name = nullptr;
        const char* source = nullptr;
        for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
            const char* v = std::getenv(var);
            // An empty variable counts as unset and the next is tried, the precedence setlocale
            // follows.
            if (v && *v) { name = v; source = var; break; }
        }
        if (!name) {
            current = DefaultTimeSettings();
        } else {
            try {
                current = TimeSettingsFromLocale(name);
            } catch (const EConvertError& e) {
                std::fprintf(stderr, "%s=%s: %s; using the default time format (12-hour, ':', am/pm)\n",
                             source, PrintableSetting(name).c_str(), e.what());
                // Stored like a success, so a locale that fails to load is reported once and not
                // at every call.
                current = DefaultTimeSettings();
            }
        }
    }
    return *current;
}

void SetCurrentTimeSettings(const TTimeSettings& settings) { current = settings; }

std::string TimeToStr(TDateTime time, const TTimeSettings& s) {
    Word h, m, sec, ms;
    DecodeTime(time, h, m, sec, ms);
    int hour = h;
    // Hours 0 and 12 both show as 12, and 13 as 1. The designator is chosen later from h, since
    // this reduced hour no longer tells morning from afternoon.
    if (!s.TwentyFourHour) hour = (h % 12 == 0) ? 12 : h % 12;
    char buf[8];
    std::string out;
    std::snprintf(buf, sizeof buf, s.LeadingZero ? "%02d" : "%d", hour);
    out += buf;
    out += s.Separator;
    std::snprintf(buf, sizeof buf, "%02d", int(m));
    out += buf;
    out += s.Separator;
    std::snprintf(buf, sizeof buf, "%02d", int(sec));
    out += buf;
    if (!s.TwentyFourHour) {
        out += ' ';
        out += h < 12 ? s.TimeAMString : s.TimePMString;
    }
    return out;
}

std::string TimeToStr(TDateTime time) { return TimeToStr(time, CurrentTimeSettings()); }

}  // namespace vcl
