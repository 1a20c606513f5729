/*
 * Checks Gaussian smoothing of flat grids of one to three dimensions, with periodic or open edges.
 */
#include "GaussianSmoothing.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

double sum(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

TEST(GaussianSmoothingTest, PeriodicGridKeepsItsMassAndWrapsAround)
{
    // Cell (i, j) is stored at i * 6 + j.
    std::vector<double> grid(6 * 6, 0.0);
    grid[0] = 36.0;  // corner cell (0, 0)
    const std::vector<double> smoothed = smoothGrid(grid, 6, 2, 1.0, true);
    EXPECT_NEAR(sum(smoothed), 36.0, 1e-9);
    EXPECT_NEAR(smoothed[5 * 6 + 5], smoothed[1 * 6 + 1], 1e-12);  // (5, 5) is a diagonal neighbour across the rim
    EXPECT_NEAR(smoothed[0 * 6 + 5], smoothed[0 * 6 + 1], 1e-12);
}

TEST(GaussianSmoothingTest, OpenGridLosesWhatCrossesAnEdgeAndZeroWidthChangesNothing)
{
    std::vector<double> line(5, 0.0);
    line[0] = 10.0;
    // The peak sits at the edge of an open line, so part of its mass falls outside and is lost.
    EXPECT_LT(sum(smoothGrid(line, 5, 1, 1.0, false)), 10.0);
    EXPECT_EQ(smoothGrid(line, 5, 1, 0.0, false), line);
    // A constant periodic grid stays constant only if the weights add up to 1.
    std::vector<double> cube(3 * 3 * 3, 1.0);
    const std::vector<double> smoothed = smoothGrid(cube, 3, 3, 0.5, true);
    for (double value : smoothed)
        EXPECT_NEAR(value, 1.0, 1e-12);
}

}  // namespace
