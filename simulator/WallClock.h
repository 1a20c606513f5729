#pragma once

// Wall-clock time as whole seconds since the epoch and the milliseconds of
// the current second: the runs' default random seed and their timer.
struct WallClock {
    long long seconds = 0;
    long long milliseconds = 0;

    static WallClock now();
    // Seconds elapsed since start, to the millisecond.
    double secondsSince(const WallClock& start) const;
};
