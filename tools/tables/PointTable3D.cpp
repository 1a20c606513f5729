/*
 * Collects weighted points on a cubic grid and turns the counts into per-cell values in one of two
 * ways. energies compares the smoothed counts with those of an even spread over the lookup region,
 * which regionShares measures cell by cell. depletionPenalties instead marks nearly empty cells
 * close to the base's own atoms. Both work on the raw counts and leave them unchanged, so more
 * points can be added afterwards.
 */
#include "PointTable3D.h"

#include "GaussianSmoothing.h"

#include <algorithm>
#include <cmath>

namespace {

// Sub-samples per axis when measuring how much of a cell lies in the region.
constexpr int SHARE_SAMPLES = 4;

}  // namespace

bool LookupRegion::contains(const Point3D& p) const
{
    if (maxRadius > 0.0 && p.squaredLength() >= maxRadius * maxRadius)
        return false;
    return std::fabs(p.y) < maxHeight;
}

PointTable3D::PointTable3D(const Grid3D& grid, const LookupRegion& lookupRegion)
    : cube(grid), region(lookupRegion), counts(grid.numberOfCells(), 0.0)
{
}

void PointTable3D::add(const Point3D& p, double weight)
{
    const int cell = cube.cellOf(p);
    if (cell < 0 || !region.contains(p))
        return;
    counts[cell] += weight;
    totalWeight += weight;
    ++points;
}

void PointTable3D::add(const PointTable3D& other)
{
    // The grids are not compared here: other must have the same cells, or its counts land in the
    // wrong places.
    for (size_t cell = 0; cell < counts.size(); ++cell)
        counts[cell] += other.counts[cell];
    totalWeight += other.totalWeight;
    points += other.points;
}

std::vector<double> PointTable3D::smoothedCounts(double smoothingBins) const
{
    return smoothGrid(counts, cube.n, 3, smoothingBins, false);
}

std::vector<double> PointTable3D::regionShares() const
{
    std::vector<double> shares(counts.size());
    const double step = cube.width / SHARE_SAMPLES;
    for (int cell = 0; cell < cube.numberOfCells(); ++cell) {
        const Point3D lower = cube.cellLower(cell);
        int inside = 0;
        // In a cell 1 wide the samples sit at 0.125, 0.375, 0.625 and 0.875 on each axis, 64 in
        // all; 16 of them inside give a share of 0.25.
        for (int a = 0; a < SHARE_SAMPLES; ++a)
            for (int b = 0; b < SHARE_SAMPLES; ++b)
                for (int c = 0; c < SHARE_SAMPLES; ++c)
                    inside += region.contains(lower + Point3D(a + 0.5, b + 0.5, c + 0.5) * step);
        shares[cell] = static_cast<double>(inside) / (SHARE_SAMPLES * SHARE_SAMPLES * SHARE_SAMPLES);
    }
    return shares;
}

std::vector<double> PointTable3D::energies(double smoothingBins, double pseudoCount, double cap) const
{
    const std::vector<double> shares = regionShares();
    double regionCells = 0.0;
    for (double share : shares)
        regionCells += share;
    std::vector<double> expected(shares.size());
    // totalWeight is spread evenly over the region: with weight 100, 50 region cells and a share
    // of 0.5, the cell expects 1.
    for (size_t cell = 0; cell < shares.size(); ++cell)
        expected[cell] = regionCells > 0.0 ? totalWeight * shares[cell] / regionCells : 0.0;

    const std::vector<double> observed = smoothedCounts(smoothingBins);
    // Smoothing carries counts across the region's border; treating the expected counts alike
    // keeps border cells from looking depleted.
    const std::vector<double> reference = smoothGrid(expected, cube.n, 3, smoothingBins, false);
    std::vector<double> result(counts.size(), 0.0);
    for (size_t cell = 0; cell < counts.size(); ++cell) {
        if (shares[cell] == 0.0)
            continue;
        // With 3 observed, 1 expected and a pseudo-count of 1 the energy is -ln(4 / 2) = -0.69.
        const double energy = -std::log((observed[cell] + pseudoCount) / (reference[cell] + pseudoCount));
        result[cell] = std::clamp(energy, -cap, cap);
    }
    return result;
}

std::vector<double> PointTable3D::depletionPenalties(double smoothingBins, double fraction, double penalty,
                                                     const std::vector<Point3D>& body, double contact) const
{
    // The mean is taken over the whole grid: weight 1000 in 1000 cells at a fraction of 0.1 gives
    // a threshold of 0.1. An empty table has threshold 0 and so gets no penalties.
    const double threshold = fraction * totalWeight / cube.numberOfCells();
    const std::vector<double> smoothed = smoothGrid(counts, cube.n, 3, smoothingBins, false);
    const Point3D halfCell = Point3D(1, 1, 1) * (0.5 * cube.width);
    std::vector<double> result(counts.size(), 0.0);
    for (int cell = 0; cell < cube.numberOfCells(); ++cell) {
        if (smoothed[cell] >= threshold)
            continue;
        const Point3D centre = cube.cellLower(cell) + halfCell;
        for (const Point3D& atom : body) {
            // One atom within contact is enough; the penalty does not add up over atoms.
            if (centre.squaredDistance(atom) < contact * contact) {
                result[cell] = penalty;
                break;
            }
        }
    }
    return result;
}
