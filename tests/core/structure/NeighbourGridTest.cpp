#include "structure/NeighbourGrid.h"

#include "ScatteredPoints.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

constexpr double REACH = 17.0;

std::vector<int> nearByBruteForce(const std::vector<Point3D>& at, const std::vector<bool>& filed, const Point3D& p,
                                  double reachSqr)
{
    std::vector<int> near;
    for (int k = 0; k < static_cast<int>(at.size()); ++k)
        if (filed[k] && at[k].squaredDistance(p) < reachSqr)
            near.push_back(k);
    return near;
}

std::vector<int> nearByGrid(const NeighbourGrid& grid, const Point3D& p, double reachSqr)
{
    std::vector<int> near;
    grid.collectNear(p, reachSqr, near);
    return near;
}

// Points scattered over a region much larger than a cell (negative
// coordinates, distant cells sharing buckets), some left out of the grid, and
// then moved: every query finds exactly the filed points within reach, each
// once, whatever cells and buckets they passed through; a grid of few points
// (scanned) and one of many (searched by cells) alike.
class NeighbourGridSizeTest : public ::testing::TestWithParam<int> {};

TEST_P(NeighbourGridSizeTest, FindsExactlyThePointsWithinReachAfterMoves)
{
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> coordinate(-400.0, 400.0);
    std::uniform_real_distribution<double> step(-30.0, 30.0);
    auto draw = [&] { return Point3D(coordinate(random), coordinate(random) / 8.0, coordinate(random) / 8.0); };

    auto [at, filed] = scatterPoints(GetParam(), 7, 3, draw);
    NeighbourGrid grid;
    EXPECT_FALSE(grid.built());
    grid.build(at, filed, REACH);
    EXPECT_TRUE(grid.built());

    for (int round = 0; round < 5; ++round) {
        for (int query = 0; query < 200; ++query) {
            const Point3D p = query % 2 == 0 ? draw() : at[static_cast<std::size_t>(query) % at.size()];
            for (double reachSqr : {REACH * REACH, 100.0})
                ASSERT_EQ(nearByGrid(grid, p, reachSqr), nearByBruteForce(at, filed, p, reachSqr))
                    << "round " << round << " query " << query;
        }
        for (std::size_t k = 0; k < at.size(); ++k) {
            if (!filed[k])
                continue;
            at[k] = k % 3 == 0 ? draw() : at[k] + Point3D(step(random), step(random), step(random));
            grid.move(static_cast<int>(k), at[k]);
        }
    }
}

// Queries through a kept neighbourhood while entries move into, within and
// out of its cells: each still finds exactly the filed points within reach,
// each once.
TEST_P(NeighbourGridSizeTest, KeptNeighbourhoodFollowsTheMovesThroughIt)
{
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> coordinate(-60.0, 60.0);
    std::uniform_real_distribution<double> step(-20.0, 20.0);
    auto draw = [&] { return Point3D(coordinate(random), coordinate(random), coordinate(random)); };

    auto [at, filed] = scatterPoints(GetParam(), 7, 3, draw);
    NeighbourGrid grid;
    grid.build(at, filed, REACH);
    NeighbourGrid::CellNeighbourhood near;
    near.reserve(at.size());
    Point3D query = draw();
    for (int move = 0; move < 3000; ++move) {
        const std::size_t k = random() % at.size();
        if (filed[k]) {
            at[k] = at[k] + Point3D(step(random), step(random), step(random));
            grid.move(static_cast<int>(k), at[k], near);
        }
        if (move % 50 == 0)
            query = draw();
        std::vector<int> found;
        grid.collectNear(query, REACH * REACH, found, near);
        ASSERT_EQ(found, nearByBruteForce(at, filed, query, REACH * REACH)) << "move " << move;
    }
}

INSTANTIATE_TEST_SUITE_P(ScannedAndByCells, NeighbourGridSizeTest, ::testing::Values(100, 900));

// A point exactly at the reach is out; just inside it is in, across a cell
// boundary.
TEST(NeighbourGridTest, ReachIsExclusive)
{
    const std::vector<Point3D> at = {Point3D(16.5, 0, 0), Point3D(16.5 + REACH, 0, 0),
                                     Point3D(16.5 + REACH - 1e-9, 0, 0)};
    NeighbourGrid grid;
    grid.build(at, {true, true, true}, REACH);
    EXPECT_EQ(nearByGrid(grid, at[0], REACH * REACH), (std::vector<int>{0, 2}));
}

}  // namespace
