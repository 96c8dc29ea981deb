#include "vcl/windows/TimerQueue.h"

#include <algorithm>

namespace vcl {

bool TTimerQueue::Set(HWND window, UINT id, UINT intervalMs, TTimerProc proc, std::int64_t nowMs) {
    if (intervalMs == 0) {
        Kill(window, id);
        return false;
    }
    for (TEntry& t : timers_) {
        if (t.Window == window && t.Id == id) {
            t.Interval = intervalMs;
            t.Proc = proc;
            t.Due = nowMs + intervalMs;
            return true;
        }
    }
    if (Count() >= kMaxTimers) return false;
    timers_.push_back(TEntry{window, id, intervalMs, proc, nowMs + std::int64_t(intervalMs), nextOrder_++});
    return true;
}

bool TTimerQueue::Kill(HWND window, UINT id) {
    auto it = std::find_if(timers_.begin(), timers_.end(),
                           [&](const TEntry& t) { return t.Window == window && t.Id == id; });
    if (it == timers_.end()) return false;
    timers_.erase(it);
    return true;
}

void TTimerQueue::KillAll(HWND window) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const TEntry& t) { return t.Window == window; }),
                  timers_.end());
}

bool TTimerQueue::Exists(HWND window, UINT id) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const TEntry& t) { return t.Window == window && t.Id == id; });
}

std::optional<std::int64_t> TTimerQueue::NextDue() const {
    std::optional<std::int64_t> due;
    for (const TEntry& t : timers_)
        if (!due || t.Due < *due) due = t.Due;
    return due;
}

std::optional<TTimerQueue::TDue> TTimerQueue::PopDue(std::int64_t nowMs) {
    TEntry* best = nullptr;
    for (TEntry& t : timers_)
        if (t.Due <= nowMs && (!best || t.Due < best->Due || (t.Due == best->Due && t.Order < best->Order)))
            best = &t;
    if (!best) return std::nullopt;
    best->Due += best->Interval;
    if (best->Due <= nowMs) best->Due = nowMs + best->Interval;
    return TDue{best->Window, best->Id, best->Proc};
}

}  // namespace vcl
