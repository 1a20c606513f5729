#include "structure/NeighbourLists.h"

#include "ScatteredPoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr double REACH = 17.0;
constexpr double SKIN = 4.0;

std::vector<int> listOf(const NeighbourLists& lists, int k) { return {lists.begin(k), lists.end(k)}; }

// The list of entry k, placed at p, must hold every other filed entry closer
// than the reach to p, in increasing order, and no entry that is not filed.
void expectListCovers(const NeighbourLists& lists, const std::vector<Point3D>& at, const std::vector<bool>& filed,
                      int k, const Point3D& p)
{
    const std::vector<int> listed = listOf(lists, k);
    ASSERT_TRUE(std::is_sorted(listed.begin(), listed.end())) << "entry " << k;
    ASSERT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end()) << "entry " << k;
    for (int l : listed)
        ASSERT_TRUE(filed[l] && l != k) << "entry " << k << " lists " << l;
    for (int l = 0; l < static_cast<int>(at.size()); ++l) {
        if (filed[l] && l != k && at[l].squaredDistance(p) < REACH * REACH) {
            ASSERT_TRUE(std::binary_search(listed.begin(), listed.end(), l)) << "entry " << k << " misses " << l;
        }
    }
}

struct DriftCase {
    const char* name;
    double spread;      // points drawn at first in a cube of this edge (A)
    double jumpSpread;  // a jump lands anywhere in a cube of this edge
    double stepSize;    // a step shifts a point by up to this much in each coordinate
    int jumpEvery;      // every this many moves is a jump
};

// Points drift by small steps, now and then one jumps far: after every move
// each list holds all the entries within reach, for the entry where it is
// and for a trial position close to it that the lists say they cover. The
// gathering cloud, spread thin when the lists are built, ends up holding
// more neighbours than a list has room for at first.
TEST(NeighbourListsTest, ListsHoldEveryEntryWithinReachAsEntriesDrift)
{
    const DriftCase cases[] = {
        {"sparse", 300.0, 300.0, 0.8, 50},
        {"dense", 30.0, 30.0, 1.5, 50},
        {"gathering", 3000.0, 20.0, 0.5, 2},
    };
    for (const DriftCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937_64 random(11);
        std::uniform_real_distribution<double> coordinate(0.0, c.spread);
        std::uniform_real_distribution<double> jumpCoordinate(0.0, c.jumpSpread);
        std::uniform_real_distribution<double> step(-c.stepSize, c.stepSize);
        auto draw = [&] { return Point3D(coordinate(random), coordinate(random), coordinate(random)); };
        auto jump = [&] { return Point3D(jumpCoordinate(random), jumpCoordinate(random), jumpCoordinate(random)); };

        auto [at, filed] = scatterPoints(300, 9, 4, draw);
        NeighbourLists lists;
        EXPECT_FALSE(lists.built());
        lists.build(at, filed, REACH, SKIN);
        EXPECT_TRUE(lists.built());

        int longest = 0;
        for (int move = 0; move < 3000; ++move) {
            const int k = static_cast<int>(random() % at.size());
            if (!filed[k])
                continue;
            at[k] = move % c.jumpEvery == 0 ? jump() : at[k] + Point3D(step(random), step(random), step(random));
            lists.move(k, at[k]);
            if (move % 10 != 0)
                continue;
            for (int e = 0; e < static_cast<int>(at.size()); ++e) {
                if (!filed[e])
                    continue;
                ASSERT_TRUE(lists.covers(e, at[e])) << "move " << move;
                longest = std::max(longest, static_cast<int>(lists.end(e) - lists.begin(e)));
                ASSERT_NO_FATAL_FAILURE(expectListCovers(lists, at, filed, e, at[e])) << "move " << move;
                const Point3D trial = at[e] + Point3D(step(random), step(random), step(random));
                if (lists.covers(e, trial)) {
                    ASSERT_NO_FATAL_FAILURE(expectListCovers(lists, at, filed, e, trial)) << "move " << move;
                }
            }
        }
        if (c.jumpSpread < REACH) {
            EXPECT_GT(longest, 200) << "the lists outgrew their first room";
        }
    }
}

// A position half the skin or more from the reference is not covered.
TEST(NeighbourListsTest, CoversOnlyWithinHalfTheSkin)
{
    NeighbourLists lists;
    lists.build({Point3D(0, 0, 0), Point3D(30, 0, 0)}, {true, true}, REACH, SKIN);
    EXPECT_TRUE(lists.covers(0, Point3D(0.45 * SKIN, 0, 0)));
    EXPECT_FALSE(lists.covers(0, Point3D(0.5 * SKIN, 0, 0)));
    EXPECT_EQ(listOf(lists, 0), std::vector<int>{});
    lists.move(1, Point3D(20, 0, 0));
    EXPECT_EQ(listOf(lists, 0), std::vector<int>{1});
    EXPECT_EQ(listOf(lists, 1), std::vector<int>{0});
}

}  // namespace
