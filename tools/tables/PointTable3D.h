#pragma once

#include "Grid3D.h"

#include <vector>

// The part of a grid that the energy looks up: within maxRadius of the base's
// middle point (no limit when 0) and less than maxHeight above or below the
// base plane.
struct LookupRegion {
    double maxRadius = 0.0;
    double maxHeight = 1e300;

    bool contains(const Point3D& p) const;
};

// Counts of points (partner atoms) in a base's pairing frame and the energies
// derived from them on the same grid.
class PointTable3D {
public:
    PointTable3D(const Grid3D& grid, const LookupRegion& region);

    // Counts p, with the given weight, when it lies in the grid and in the region.
    void add(const Point3D& p, double weight = 1.0);
    // Adds the counts of a table on the same grid and region.
    void add(const PointTable3D& other);
    // The counts smoothed with a Gaussian of that width in bins.
    std::vector<double> smoothedCounts(double smoothingBins) const;
    long numberOfPoints() const { return points; }
    const Grid3D& grid() const { return cube; }

    // Potential of mean force against a uniform density over the region:
    // E = -ln((o + a) / (e + a)) with o the smoothed count of a cell, e the
    // smoothed count expected for uniformly placed points and a the
    // pseudo-count, limited to [-cap, cap]; 0 in cells outside the region.
    std::vector<double> energies(double smoothingBins, double pseudoCount, double cap) const;
    // penalty in every cell whose centre lies within contact of an atom of the
    // base's body and whose smoothed count is below fraction times the mean
    // count of a cell, 0 elsewhere: places on the base where partner atoms
    // never go (a few stray points of faulty models do not open a hole).
    std::vector<double> depletionPenalties(double smoothingBins, double fraction, double penalty,
                                           const std::vector<Point3D>& body, double contact) const;

private:
    // Share of each cell's volume that lies in the region.
    std::vector<double> regionShares() const;

    Grid3D cube;
    LookupRegion region;
    std::vector<double> counts;
    long points = 0;
    double totalWeight = 0.0;
};
