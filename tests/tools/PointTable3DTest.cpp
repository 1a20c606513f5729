/*
 * Checks how points counted in the cells of a small cube become energies and penalties. The tests
 * add points at cell centres, then compare energies, which sets each cell's count against the mean
 * expected per cell, or depletionPenalties, which marks empty cells near a body. The cube spans -2
 * to 2 on each axis, so it has 64 cells with centres at -1.5, -0.5, 0.5 and 1.5.
 */
#include "PointTable3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// A cube of 4 cells of 1 A per axis around the origin.
const Grid3D cube = Grid3D::centred(4, 1.0);

int cellAt(double x, double y, double z) { return cube.cellOf(Point3D(x, y, z)); }

TEST(PointTable3DTest, UniformPointsGiveZeroEnergyAndCellsOutsideTheRegionStayZero)
{
    PointTable3D table(cube, LookupRegion{0.0, 1.0});
    for (int cell = 0; cell < cube.numberOfCells(); ++cell)
        for (int k = 0; k < 5; ++k)
            table.add(cube.cellLower(cell) + Point3D(0.5, 0.5, 0.5));
    // Two layers of 16 cells with 5 points each; points outside the region are not counted.
    EXPECT_EQ(table.numberOfPoints(), 5 * 32);  // only the two middle layers have |y| < 1
    const std::vector<double> energies = table.energies(0.0, 1.0, 3.0);
    for (int cell = 0; cell < cube.numberOfCells(); ++cell)
        EXPECT_NEAR(energies[cell], 0.0, 1e-12) << cell;
}

TEST(PointTable3DTest, CrowdedCellsAttractEmptyOnesRepelWithinTheCap)
{
    PointTable3D table(cube, LookupRegion{});
    for (int k = 0; k < 640; ++k)
        table.add(Point3D(0.5, 0.5, 0.5));
    table.add(Point3D(5.0, 0.0, 0.0));  // outside the cube: not counted
    EXPECT_EQ(table.numberOfPoints(), 640);
    const std::vector<double> energies = table.energies(0.0, 1.0, 3.0);
    // 640 points over 64 cells make 10 expected per cell. With 1 added to both counts, -log(641 /
    // 11) is about -4.1, which the cap cuts to -3.
    EXPECT_DOUBLE_EQ(energies[cellAt(0.5, 0.5, 0.5)], -3.0);
    EXPECT_NEAR(energies[cellAt(-1.5, -1.5, -1.5)], -std::log(1.0 / 11.0), 1e-12);  // 10 expected, none seen
}

TEST(PointTable3DTest, AWeightedPointCountsAsThatShareOfAPoint)
{
    PointTable3D halves(cube, LookupRegion{});
    PointTable3D wholes(cube, LookupRegion{});
    for (int k = 0; k < 64; ++k) {
        halves.add(Point3D(0.5, 0.5, 0.5), 0.5);
        halves.add(Point3D(-0.5, -0.5, -0.5), 0.0);  // seen, but adds nothing
        if (k % 2 == 0)
            wholes.add(Point3D(0.5, 0.5, 0.5));
    }
    // Counts the calls, whatever their weight.
    EXPECT_EQ(halves.numberOfPoints(), 128);
    // Exact equality holds because 64 halves add up to 32 without rounding.
    EXPECT_EQ(halves.energies(0.6, 2.0, 3.0), wholes.energies(0.6, 2.0, 3.0));
}

TEST(PointTable3DTest, DepletedCellsRepelOnlyNearTheBody)
{
    PointTable3D table(cube, LookupRegion{});
    for (int cell = 0; cell < cube.numberOfCells(); ++cell) {
        const Point3D centre = cube.cellLower(cell) + Point3D(0.5, 0.5, 0.5);
        if (centre.x > 0.0)
            for (int k = 0; k < 4; ++k)
                table.add(centre);
    }
    const std::vector<Point3D> body = {Point3D(0.5, 0.5, 0.5), Point3D(-0.5, 0.5, 0.5)};
    // Centres are 1 A apart, so a reach of 0.9 takes in only the two cells that hold a body point.
    const std::vector<double> penalties = table.depletionPenalties(0.0, 0.5, 2.0, body, 0.9);
    EXPECT_EQ(penalties[cellAt(-0.5, 0.5, 0.5)], 2.0);   // empty, on the body
    EXPECT_EQ(penalties[cellAt(0.5, 0.5, 0.5)], 0.0);    // on the body, but partners go there
    EXPECT_EQ(penalties[cellAt(-1.5, -1.5, -1.5)], 0.0); // empty, away from the body
    EXPECT_EQ(std::count(penalties.begin(), penalties.end(), 2.0), 1);
}

}  // namespace
