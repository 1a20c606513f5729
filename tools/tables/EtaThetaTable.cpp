/*
 * Counts angle pairs on a periodic grid and turns the smoothed counts into energies relative to a
 * uniform distribution.
 */
#include "EtaThetaTable.h"

#include "GaussianSmoothing.h"
#include "geometry/Point3D.h"

#include <algorithm>
#include <cmath>

EtaThetaTable::EtaThetaTable(int numberOfBins) : n(numberOfBins), counts(static_cast<size_t>(n) * n, 0.0) {}

int EtaThetaTable::binOf(double angle) const
{
    return std::clamp(static_cast<int>(std::floor(angle / (TWO_PI / n))), 0, n - 1);
}

void EtaThetaTable::add(double eta, double theta)
{
    counts[static_cast<size_t>(binOf(eta)) * n + binOf(theta)] += 1.0;
    ++samples;
}

std::vector<double> EtaThetaTable::energies(double smoothingBins, double pseudoCount, double cap, double weight) const
{
    const std::vector<double> smoothed = smoothGrid(counts, n, 2, smoothingBins, true);
    const double cells = static_cast<double>(n) * n;
    // Periodic smoothing preserves the sum of the counts, so the probabilities add up to 1.
    const double total = samples + cells * pseudoCount;
    std::vector<double> result(smoothed.size());
    for (size_t cell = 0; cell < smoothed.size(); ++cell) {
        const double energy = -std::log((smoothed[cell] + pseudoCount) / total * cells);
        // The cap applies before the weight: cap 5 with weight 0.7 limits the result to 3.5 either
        // way.
        result[cell] = std::clamp(energy, -cap, cap) * weight;
    }
    return result;
}
