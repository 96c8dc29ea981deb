// Dates and times of the run-time library: a TDateTime is days since
// 1899-12-30 with the time of day as its fraction. The current time is read
// through a replaceable clock, so tests run on virtual time.
#pragma once

#include <cstdint>

#include "vcl/system/Types.h"

namespace vcl {

constexpr std::int64_t MSecsPerDay = 86400000;

// Builds a time of day; raises EConvertError for parts out of range.
TDateTime EncodeTime(Word hour, Word min, Word sec, Word msec);
// Splits the time of day exactly into its parts (hour 0..23).
void DecodeTime(TDateTime time, Word& hour, Word& min, Word& sec, Word& msec);
// The time-of-day fraction of a date and time, in whole milliseconds.
std::int64_t TimeOfDayMs(TDateTime time);

// Where "now" comes from: the wall clock for local time, a monotonic count
// for timers. Both move together on a virtual clock.
class TClock {
public:
    virtual ~TClock() = default;
    virtual TDateTime Now() = 0;
    virtual std::int64_t MonotonicMs() = 0;
};

// The process's real local time and a steady millisecond count.
class TSystemClock final : public TClock {
public:
    TDateTime Now() override;
    std::int64_t MonotonicMs() override;
};

// A clock that stands still until advanced: ten virtual minutes pass in
// microseconds, and every reading is reproducible.
class TVirtualClock final : public TClock {
public:
    explicit TVirtualClock(TDateTime start = 0.0) : FStart(start) {}
    TDateTime Now() override;
    std::int64_t MonotonicMs() override { return FElapsedMs; }
    void Advance(std::int64_t ms) { FElapsedMs += ms; }
    void SetNow(TDateTime now) { FStart = now; FElapsedMs = 0; }

private:
    TDateTime FStart;
    std::int64_t FElapsedMs = 0;
};

// The clock every reading goes through; the system clock unless replaced.
TClock& CurrentClock();
// Installs a clock (not owned); nullptr goes back to the system clock.
void SetCurrentClock(TClock* clock);

TDateTime Now();
TDateTime Date();  // today's date, no time
TDateTime Time();  // the time of day only

}  // namespace vcl
