// TCountdown: the kitchen timer's arithmetic, without a window. It counts
// down a number of minutes on a millisecond clock the caller reads (the
// message loop's), can be paused and resumed, and says what the display
// shows: the time left as "MM:SS", rounded up to the second so that "00:00"
// appears only when the time is up, and the share of the time gone.
#pragma once

#include <cstdint>
#include <string>

namespace kitchen {

class TCountdown {
public:
    static constexpr int MinMinutes = 1;
    static constexpr int MaxMinutes = 99;

    // Sets the time to count down (held to 1..99 minutes) and starts over;
    // a running countdown stops.
    void SetMinutes(int Minutes);
    int Minutes() const { return FMinutes; }

    // Counts down from what is left, from the clock reading NowMs on.
    void Start(std::uint32_t NowMs);
    // Pauses, keeping what is left.
    void Stop(std::uint32_t NowMs);
    // Reads the clock; true only at the reading that finds the time up.
    bool Update(std::uint32_t NowMs);

    bool Running() const { return FRunning; }
    bool Done() const { return FLeftMs == 0; }
    std::int64_t LeftMs() const { return FLeftMs; }
    int SecondsLeft() const { return int((FLeftMs + 999) / 1000); }
    // "MM:SS" of the seconds left.
    std::string Text() const;
    // The share of the whole time gone, 0 to 100 (rounded down).
    int ElapsedPercent() const;

private:
    std::int64_t TotalMs() const { return std::int64_t(FMinutes) * 60000; }

    int FMinutes = 5;
    std::int64_t FLeftMs = 5 * 60000;
    bool FRunning = false;
    std::uint32_t FStartMs = 0;       // the clock when it last started
    std::int64_t FLeftAtStartMs = 0;  // what was left then
};

}  // namespace kitchen
