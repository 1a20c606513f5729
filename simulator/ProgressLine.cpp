/*
 * Reports a run's progress and guesses the time left from the average pace since construction.
 * report decides whether to print and measures the time, text builds the line and duration words
 * the seconds.
 */
#include "ProgressLine.h"

#include <unistd.h>

namespace {

std::string duration(double seconds)
{
    // Rounding comes before the unit is chosen, so 59.6 seconds read "1 min 0 s" and not "60 s".
    const long whole = static_cast<long>(seconds + 0.5);
    char text[64];
    if (whole >= 3600)
        std::snprintf(text, sizeof(text), "%ld h %ld min", whole / 3600, whole % 3600 / 60);
    else if (whole >= 60)
        std::snprintf(text, sizeof(text), "%ld min %ld s", whole / 60, whole % 60);
    else
        std::snprintf(text, sizeof(text), "%ld s", whole);
    return text;
}

}  // namespace

ProgressLine::ProgressLine(long totalIterations)
    : ProgressLine(totalIterations, stderr, isatty(STDERR_FILENO) == 1)
{
}

ProgressLine::ProgressLine(long totalIterations, std::FILE* output, bool toTerminal)
    : total(totalIterations), out(output), enabled(toTerminal), start(WallClock::now())
{
}

void ProgressLine::report(long iterationsDone)
{
    if (!enabled || total <= 0)
        return;
    std::fprintf(out, "%s\n", text(iterationsDone, total, WallClock::now().secondsSince(start)).c_str());
}

std::string ProgressLine::text(long done, long total, double secondsSoFar)
{
    // A replica run rounds its iterations up and may pass total; the cap keeps the line at 100%.
    const long shown = done < total ? done : total;
    char line[160];
    std::snprintf(line, sizeof(line), "progress: %ld%% (%ld of %ld iterations)", shown * 100 / total, shown, total);
    std::string result = line;
    // No pace exists at 0 done. With 250 of 1000 done in 30 s, 30 * 750 / 250 gives 90 s.
    if (shown > 0 && shown < total)
        result += ", about " + duration(secondsSoFar * static_cast<double>(total - shown) / shown) + " left";
    return result;
}
