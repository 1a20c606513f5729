/*
 * Turns a list of measured values into an energy table over equal bins. The samples fix the
 * table's range, are counted and smoothed, and the logarithm of the smoothed counts gives the
 * energies. Bins outside the well-sampled range are then overwritten by straight lines that rise
 * outward, and the weight is applied last.
 */
#include "Table1D.h"

#include "GaussianSmoothing.h"

#include <algorithm>
#include <cmath>

namespace {

struct ReliableRange {
    int first;
    int last;
};

// The bins between the first and the last whose smoothed count reaches the
// threshold; the fullest bin alone when none does.
ReliableRange findReliableRange(const std::vector<double>& smoothed, double threshold)
{
    const int n = static_cast<int>(smoothed.size());
    ReliableRange range{-1, -1};
    for (int k = 0; k < n; ++k) {
        if (smoothed[k] >= threshold) {
            // Bins between first and last may themselves be below the threshold; they keep their
            // energies from the counts.
            if (range.first < 0)
                range.first = k;
            range.last = k;
        }
    }
    if (range.first < 0) {
        const int fullest = static_cast<int>(std::max_element(smoothed.begin(), smoothed.end()) - smoothed.begin());
        range = {fullest, fullest};
    }
    return range;
}

// The rise per bin going outward from edge (towards the side of step -1 or +1):
// the data's own slope there, but at least leastRise.
double outwardRise(const std::vector<double>& energies, int edge, int step, const ReliableRange& range,
                   double leastRise)
{
    // The slope is taken over the two bins inward from the edge: energies of 1.0 there and 2.0 at
    // the edge give 0.5 per bin. A range of fewer than three bins has no such point and uses
    // leastRise.
    const int inner = edge - 2 * step;
    if (inner < range.first || inner > range.last)
        return leastRise;
    return std::max(leastRise, (energies[edge] - energies[inner]) * 0.5);
}

}  // namespace

Table1D deriveTable1D(const std::vector<double>& samples, const Table1DSettings& settings)
{
    const double w = settings.binWidth;
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    Table1D table;
    table.binWidth = w;
    // Edges fall on multiples of the bin width: a lowest sample of 3.62 with width 0.05 and 5
    // margin bins gives floor(67.4) * 0.05 = 3.35.
    table.minX = std::max(settings.domainLow, std::floor(*low / w - settings.marginBins) * w);
    const double top = std::min(std::ceil(*high / w + settings.marginBins) * w, std::ceil(settings.domainHigh / w) * w);
    const int n = std::max(3, static_cast<int>(std::lround((top - table.minX) / w)));

    std::vector<double> counts(n, 0.0);
    // Clamping puts a sample that lies on or past an end of the table into the end bin instead of
    // outside the array.
    for (double x : samples)
        counts[std::clamp(static_cast<int>(std::floor((x - table.minX) / w)), 0, n - 1)] += 1.0;
    const std::vector<double> smoothed = smoothGrid(counts, n, 1, settings.smoothingBins, false);
    const double total = static_cast<double>(samples.size()) + n * settings.pseudoCount;

    std::vector<double> energies(n);
    // With 100 samples, 20 bins and a pseudo-count of 0.5 the total is 110; a smoothed count of 5
    // gives 5.5 / 110 * 20 = 1, so energy 0, the flat level.
    for (int k = 0; k < n; ++k)
        energies[k] = -std::log((smoothed[k] + settings.pseudoCount) / total * n);

    const ReliableRange range = findReliableRange(smoothed, settings.reliableCount);
    // edgeSlope is per unit of x, the rise per bin: 10 at width 0.05 makes 0.5.
    const double leastRise = settings.edgeSlope * w;
    const double riseLeft = outwardRise(energies, range.first, -1, range, leastRise);
    const double riseRight = outwardRise(energies, range.last, +1, range, leastRise);
    // Working outward matters, as each bin builds on the inner neighbour just set.
    for (int k = range.first - 1; k >= 0; --k)
        energies[k] = energies[k + 1] + riseLeft;
    for (int k = range.last + 1; k < n; ++k)
        energies[k] = energies[k - 1] + riseRight;

    table.values.resize(n);
    for (int k = 0; k < n; ++k)
        table.values[k] = energies[k] * settings.weight;
    return table;
}
