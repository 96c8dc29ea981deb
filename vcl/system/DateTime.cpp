#include "vcl/system/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "vcl/system/Exceptions.h"

namespace vcl {

namespace {
TSystemClock systemClock;
TClock* currentClock = &systemClock;

// Days from 1899-12-30 to 1970-01-01.
constexpr double UnixEpochDays = 25569.0;
}  // namespace

TDateTime EncodeTime(Word hour, Word min, Word sec, Word msec) {
    if (hour > 23 || min > 59 || sec > 59 || msec > 999)
        throw EConvertError("invalid time: " + std::to_string(hour) + ":" + std::to_string(min) +
                            ":" + std::to_string(sec) + "." + std::to_string(msec));
    std::int64_t ms = ((std::int64_t(hour) * 60 + min) * 60 + sec) * 1000 + msec;
    return double(ms) / double(MSecsPerDay);
}

std::int64_t TimeOfDayMs(TDateTime time) {
    if (!std::isfinite(time)) return 0;
    double frac = std::fabs(time - std::trunc(time));
    std::int64_t ms = std::llround(frac * double(MSecsPerDay));
    // A fraction that rounds up to a whole day is midnight of the next day.
    return ms >= MSecsPerDay ? 0 : ms;
}

void DecodeTime(TDateTime time, Word& hour, Word& min, Word& sec, Word& msec) {
    std::int64_t ms = TimeOfDayMs(time);
    msec = Word(ms % 1000);
    ms /= 1000;
    sec = Word(ms % 60);
    ms /= 60;
    min = Word(ms % 60);
    hour = Word(ms / 60);
}

TDateTime TSystemClock::Now() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t secs = system_clock::to_time_t(now);
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    // The offset from UTC changes only from one second to another: clocks
    // that read the time ten times a second convert each second once.
    thread_local std::time_t offsetFor = 0;
    thread_local long offset = 0;
    thread_local bool known = false;
    if (!known || secs != offsetFor) {
        std::tm local{};
        localtime_r(&secs, &local);
        offsetFor = secs;
        offset = local.tm_gmtoff;
        known = true;
    }
    // Local time as if it were UTC gives the local calendar day and clock.
    double days = double(secs + offset) / 86400.0 + UnixEpochDays;
    double whole = std::floor(days);
    std::int64_t secOfDay = (std::int64_t(secs) + offset) % 86400;
    if (secOfDay < 0) secOfDay += 86400;
    return whole + double(secOfDay * 1000 + ms) / double(MSecsPerDay);
}

std::int64_t TSystemClock::MonotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TDateTime TVirtualClock::Now() {
    // Whole days and milliseconds are added apart so the fraction stays exact.
    double startDays = std::floor(FStart);
    std::int64_t startMs = std::llround((FStart - startDays) * double(MSecsPerDay));
    std::int64_t total = startMs + FElapsedMs;
    std::int64_t days = total / MSecsPerDay;
    std::int64_t rest = total % MSecsPerDay;
    if (rest < 0) { rest += MSecsPerDay; --days; }
    return startDays + double(days) + double(rest) / double(MSecsPerDay);
}

TClock& CurrentClock() { return *currentClock; }
void SetCurrentClock(TClock* clock) { currentClock = clock ? clock : &systemClock; }

TDateTime Now() { return currentClock->Now(); }
TDateTime Date() { return std::floor(Now()); }
TDateTime Time() {
    TDateTime now = Now();
    return now - std::floor(now);
}

}  // namespace vcl
