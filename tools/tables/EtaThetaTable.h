#pragma once

#include <vector>

// Counts of (eta, theta) pseudo-torsion pairs on an n x n grid over
// [0, 2 pi) x [0, 2 pi), row eta, column theta, and the energy derived from
// them: E = -ln(p / p_uniform) from periodically smoothed counts with a
// pseudo-count, limited to [-cap, cap].
class EtaThetaTable {
public:
    explicit EtaThetaTable(int numberOfBins);

    void add(double eta, double theta);
    int numberOfBins() const { return n; }
    long numberOfSamples() const { return samples; }
    // Energies in row-major order (eta index * n + theta index), times weight.
    std::vector<double> energies(double smoothingBins, double pseudoCount, double cap, double weight) const;

private:
    int binOf(double angle) const;

    int n;
    long samples = 0;
    std::vector<double> counts;
};
