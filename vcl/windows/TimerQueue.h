// The loop's timers: which window gets WM_TIMER with which id and when. A
// timer is due interval milliseconds after it was set and then every
// interval after its previous due time; a loop that fell behind by more
// than an interval gets one message, not a burst, as on the platform.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "vcl/windows/Messages.h"

namespace vcl {

using TTimerProc = void (*)(HWND hwnd, UINT msg, UINT idEvent, Longint time);

class TTimerQueue {
public:
    // The platform's limit on live timers: past it, setting a new timer fails.
    static constexpr int kMaxTimers = 32;

    struct TDue {
        HWND Window;
        UINT Id;
        TTimerProc Proc;
    };

    // Sets (or resets) the timer of window and id; false when the limit is
    // reached or the interval is 0 (a zero interval never runs).
    bool Set(HWND window, UINT id, UINT intervalMs, TTimerProc proc, std::int64_t nowMs);
    bool Kill(HWND window, UINT id);
    // Every timer of a window that goes away.
    void KillAll(HWND window);
    int Count() const { return int(FTimers.size()); }
    bool Exists(HWND window, UINT id) const;

    // The earliest due time, if any timer runs.
    std::optional<std::int64_t> NextDue() const;
    // Takes the earliest timer due at nowMs and schedules its next time.
    std::optional<TDue> PopDue(std::int64_t nowMs);

private:
    struct TEntry {
        HWND Window;
        UINT Id;
        UINT Interval;
        TTimerProc Proc;
        std::int64_t Due;
        std::uint64_t Order;  // ties go to the timer set first
    };
    std::vector<TEntry> FTimers;
    std::uint64_t FNextOrder = 0;
};

}  // namespace vcl
