#pragma once

#include <vector>

// How a 1-D energy table (a bond length or a flat angle) is derived.
struct Table1DSettings {
    double binWidth = 0.05;
    double domainLow = 0.0;        // no bin starts below this value
    double domainHigh = 1e300;     // the last bin holds this value at most
    double marginBins = 5;
    double smoothingBins = 1.0;
    double pseudoCount = 0.5;
    double reliableCount = 5.0;
    double edgeSlope = 10.0;       // least rise per unit of x beyond the reliable range
    double weight = 1.0;
};

// An energy table over bins of equal width: bin k covers
// [minX + k * binWidth, minX + (k + 1) * binWidth).
struct Table1D {
    double minX = 0.0;
    double binWidth = 0.0;
    std::vector<double> values;

    int numberOfBins() const { return static_cast<int>(values.size()); }
    double maxX() const { return minX + binWidth * numberOfBins(); }
    double binCentre(int k) const { return minX + (k + 0.5) * binWidth; }
};

// Potential of mean force against a flat reference over the observed range
// plus margins: E = -ln(p / p_flat) from smoothed counts with a pseudo-count,
// where the smoothed count reaches reliableCount; beyond that on both sides
// the energy rises linearly (at least by edgeSlope per unit), so that the
// table's edges keep rising and so does the lookup's extrapolation.
// At least one sample is required.
Table1D deriveTable1D(const std::vector<double>& samples, const Table1DSettings& settings);
