/*
 * Works out the time left from the clock reading kept at the last start rather than by adding up
 * ticks, so late or uneven calls to Update lose no time.
 */
#include "examples/kitchentimer/Countdown.h"

#include <algorithm>
#include <cstdio>

namespace kitchen {

void TCountdown::SetMinutes(int Minutes) {
    FMinutes = std::clamp(Minutes, MinMinutes, MaxMinutes);
    FLeftMs = TotalMs();
    FRunning = false;
}

void TCountdown::Start(std::uint32_t NowMs) {
    if (FRunning) return;
    if (Done()) FLeftMs = TotalMs();
    FRunning = true;
    FStartMs = NowMs;
    FLeftAtStartMs = FLeftMs;
}

void TCountdown::Stop(std::uint32_t NowMs) {
    if (!FRunning) return;
    // Must come before the flag is cleared, because Update does nothing on a stopped countdown.
    Update(NowMs);
    FRunning = false;
}

bool TCountdown::Update(std::uint32_t NowMs) {
    if (!FRunning) return false;
    // Unsigned subtraction keeps the interval right across the clock's
    // wrap-around.
    const std::int64_t gone = std::uint32_t(NowMs - FStartMs);
    FLeftMs = std::max<std::int64_t>(0, FLeftAtStartMs - gone);
    if (FLeftMs > 0) return false;
    FRunning = false;
    return true;
}

std::string TCountdown::Text() const {
    const int seconds = SecondsLeft();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

// With 5 minutes set and 4000 ms gone, 400000 / 300000 gives 1.
int TCountdown::ElapsedPercent() const { return int((TotalMs() - FLeftMs) * 100 / TotalMs()); }

}  // namespace kitchen
