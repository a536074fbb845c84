#pragma once

#include <array>
#include <functional>
#include <optional>

// The tempo of clicks made in time: two to eight taps, each within two seconds of the one
// before, give the average of their intervals; a longer pause starts a new count, and beyond
// eight taps the oldest is let go. The clock is handed in, so that the window's tests can tap
// without waiting.
class TapTempo
{
public:
    static constexpr double longestPauseMilliseconds = 2000.0;
    static constexpr int mostTaps = 8;

    using Clock = std::function<double()>; // milliseconds, never going back

    explicit TapTempo (Clock clockToUse) : clock (std::move (clockToUse)) {}

    // Counts a tap now; gives the tempo in BPM once this tap and those before it make one.
    std::optional<double> tap();

    Clock clock;

private:
    std::array<double, mostTaps> times {};
    int count = 0;
};
