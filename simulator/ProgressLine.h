#pragma once

#include "WallClock.h"

#include <cstdio>
#include <string>

// A line on standard error after each written frame that tells how far the
// run is and estimates the time left from the pace so far. It is printed only
// while standard error is a terminal, so that logs and pipes receive exactly
// the run's other messages.
class ProgressLine {
public:
    // totalIterations: the iterations the run makes.
    explicit ProgressLine(long totalIterations);
    // For tests: to out, as if out were a terminal when toTerminal is true.
    ProgressLine(long totalIterations, std::FILE* out, bool toTerminal);

    void report(long iterationsDone);
    // "progress: 25% (250 of 1000 iterations), about 1 min 30 s left"
    static std::string text(long done, long total, double secondsSoFar);

private:
    long total;
    std::FILE* out;
    bool enabled;
    WallClock start;
};
