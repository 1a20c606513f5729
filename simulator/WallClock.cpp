/*
 * Splits the system clock's time since the epoch into seconds and milliseconds, and subtracts two
 * such readings.
 */
#include "WallClock.h"

#include <chrono>

WallClock WallClock::now()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const long long totalMilliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    WallClock clock;
    clock.seconds = totalMilliseconds / 1000;
    clock.milliseconds = totalMilliseconds % 1000;
    return clock;
}

double WallClock::secondsSince(const WallClock& start) const
{
    // The millisecond difference may be negative: from 5 s 900 ms to 7 s 100 ms the result is 2 -
    // 0.8 = 1.2.
    return static_cast<double>(seconds - start.seconds) + static_cast<double>(milliseconds - start.milliseconds) * 0.001;
}
