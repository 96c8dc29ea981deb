/*
 * Keeps the timers in an unsorted vector, one entry per window and id, and scans it for whatever
 * is asked. The caller passes the time in, so no clock is read here. NextDue only looks at the
 * earliest due time, while PopDue hands out one timer per call and moves it on to its next time.
 */
#include "vcl/windows/TimerQueue.h"

#include <algorithm>

namespace vcl {

bool TTimerQueue::Set(HWND window, UINT id, UINT intervalMs, TTimerProc proc, std::int64_t nowMs) {
    if (intervalMs == 0) {
        Kill(window, id);
        return false;
    }
    // A reset reuses the entry, so it works even with the limit reached, and the timer keeps its
    // Order and thus its place in ties.
    for (TEntry& t : FTimers) {
        if (t.Window == window && t.Id == id) {
            t.Interval = intervalMs;
            t.Proc = proc;
            t.Due = nowMs + intervalMs;
            return true;
        }
    }
    if (Count() >= kMaxTimers) return false;
    FTimers.push_back(TEntry{window, id, intervalMs, proc, nowMs + std::int64_t(intervalMs), FNextOrder++});
    return true;
}

bool TTimerQueue::Kill(HWND window, UINT id) {
    auto it = std::find_if(FTimers.begin(), FTimers.end(),
                           [&](const TEntry& t) { return t.Window == window && t.Id == id; });
    if (it == FTimers.end()) return false;
    FTimers.erase(it);
    return true;
}

void TTimerQueue::KillAll(HWND window) {
    FTimers.erase(std::remove_if(FTimers.begin(), FTimers.end(), [&](const TEntry& t) { return t.Window == window; }),
                  FTimers.end());
}

bool TTimerQueue::Exists(HWND window, UINT id) const {
    return std::any_of(FTimers.begin(), FTimers.end(),
                       [&](const TEntry& t) { return t.Window == window && t.Id == id; });
}

std::optional<std::int64_t> TTimerQueue::NextDue() const {
    std::optional<std::int64_t> due;
    for (const TEntry& t : FTimers)
        if (!due || t.Due < *due) due = t.Due;
    return due;
}

std::optional<TTimerQueue::TDue> TTimerQueue::PopDue(std::int64_t nowMs) {
    TEntry* best = nullptr;
    for (TEntry& t : FTimers)
        if (t.Due <= nowMs && (!best || t.Due < best->Due || (t.Due == best->Due && t.Order < best->Order)))
            best = &t;
    if (!best) return std::nullopt;
    best->Due += best->Interval;
    // With interval 100, due time 200 and now 450, the step to 300 is already past, so the next
    // time becomes 550 and the missed ones are dropped.
    if (best->Due <= nowMs) best->Due = nowMs + best->Interval;
    return TDue{best->Window, best->Id, best->Proc};
}

}  // namespace vcl
