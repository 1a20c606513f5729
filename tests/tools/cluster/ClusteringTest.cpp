/*
 * Tests the comparison and clustering of trajectory frames on synthetic chains. Conformations are
 * made from random walks with fixed seeds, written as trajectory text and read back through
 * TrajectoryFrames, so everything downstream sees coordinates rounded to three decimals. The
 * frames are then centred, compared pair by pair and grouped by their neighbour counts; the last
 * test covers input that the reader must refuse.
 */
#include "CentredFrames.h"
#include "NeighbourCountClustering.h"
#include "NeighbourMatrix.h"
#include "geometry/Superposition.h"
#include "TrajectoryFrames.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int ATOMS = 40;

// A random walk: each atom lies a normally distributed move from the one before, with step as the
// standard deviation along each axis.
std::vector<Point3D> randomChain(std::mt19937& random, double step)
{
    std::normal_distribution<double> move(0.0, step);
    std::vector<Point3D> points(ATOMS);
    for (int i = 1; i < ATOMS; ++i)
        points[i] = points[i - 1] + Point3D(move(random), move(random), move(random));
    return points;
}

// The conformation turned and shifted, each atom moved by up to noise.
std::vector<Point3D> variant(const std::vector<Point3D>& shape, std::mt19937& random, double noise)
{
    // The mapping of (x, y, z) to (y, -x, z) is a quarter turn about z, a proper rotation and not
    // a mirror image, so a superposition can undo it and leave only the jitter. The noise bounds
    // each coordinate, not the length of the move.
    std::uniform_real_distribution<double> jitter(-noise, noise);
    std::vector<Point3D> points;
    for (const Point3D& p : shape)
        points.push_back(Point3D(p.y + 10.0 + jitter(random), -p.x - 3.0 + jitter(random), p.z + 7.0 + jitter(random)));
    return points;
}

// Each frame takes two lines, a header with its number and energy and then all coordinates.
// Numbers start from 1 in every text, and energies needs an entry for each frame.
std::string trajectoryText(const std::vector<std::vector<Point3D>>& frames, const std::vector<double>& energies)
{
    std::string text;
    for (size_t f = 0; f < frames.size(); ++f) {
        char line[128];
        std::snprintf(line, sizeof(line), "%zu 1 %f %f 0.5\n", f + 1, energies[f], energies[f]);
        text += line;
        for (const Point3D& p : frames[f]) {
            std::snprintf(line, sizeof(line), " %.3f %.3f %.3f", p.x, p.y, p.z);
            text += line;
        }
        text += "\n";
    }
    return text;
}

TEST(ClusteringTest, PairRmsdMatchesTheFullSuperposition)
{
    ScopedWorkDir dir;
    std::mt19937 random(3);
    std::vector<std::vector<Point3D>> frames;
    const std::vector<Point3D> shape = randomChain(random, 3.0);
    // Odd frames are variants of one shape with noise 0.5, 1.5 and 2.5, even ones unrelated
    // chains, so the pairs range from similar to very different.
    for (int f = 0; f < 6; ++f)
        frames.push_back(f % 2 ? variant(shape, random, 0.5 * f) : randomChain(random, 3.0));
    dir.write("t.trafl", trajectoryText(frames, std::vector<double>(frames.size(), -1.0)));
    const TrajectoryFrames read({"t.trafl"}, ATOMS, "template.pdb");
    const CentredFrames centred(read);
    // All ordered pairs are compared, which includes each frame with itself and both directions of
    // every pair.
    for (int a = 0; a < read.size(); ++a)
        for (int b = 0; b < read.size(); ++b) {
            const double full = Superposition(read.frame(a).coords, read.frame(b).coords).rmsd();
            EXPECT_NEAR(centred.rmsd(a, b), full, 0.01) << a << " " << b;
        }
}

// Three conformations far apart visited 4, 2 and 1 times, spread over two files.
TEST(ClusteringTest, NeighbourCountFindsTheVisitedConformations)
{
    ScopedWorkDir dir;
    std::mt19937 random(11);
    const std::vector<Point3D> shapes[3] = {randomChain(random, 4.0), randomChain(random, 4.0),
                                            randomChain(random, 4.0)};
    // The shape behind each frame: shape 0 gives frames 1, 3, 5 and 6, shape 1 frames 0 and 4,
    // shape 2 frame 2. Mixing them keeps cluster order from following frame order.
    const int visits[] = {1, 0, 2, 0, 1, 0, 0};
    std::vector<std::vector<Point3D>> frames;
    for (int shape : visits)
        frames.push_back(variant(shapes[shape], random, 0.3));
    const std::vector<double> energies = {-5, -9, -1, -7, -2, -8, -3};
    dir.write("a.trafl", trajectoryText({frames.begin(), frames.begin() + 3}, {energies.begin(), energies.begin() + 3}));
    dir.write("b.trafl", trajectoryText({frames.begin() + 3, frames.end()}, {energies.begin() + 3, energies.end()}));
    const TrajectoryFrames read({"a.trafl", "b.trafl"}, ATOMS, "template.pdb");
    ASSERT_EQ(read.size(), 7);
    EXPECT_EQ(read.lowestEnergyFrame(), 1);
    // Frames are indexed from 0 across the files but numbered from 1 within one: a.trafl holds 0
    // to 2, so frame 4 is the second of b.trafl.
    EXPECT_EQ(read.fileOf(4), "b.trafl");
    EXPECT_EQ(read.numberInFile(4), 2);

    for (int threads : {1, 2, 3}) {
        SCOPED_TRACE(threads);
        // With noise 0.3, two variants of a shape differ by at most 0.6 per coordinate, about 1.04
        // per atom, well within the cutoff of 2.0. The result must not depend on the number of
        // threads.
        const NeighbourMatrix neighbours(CentredFrames(read), 2.0, threads);
        EXPECT_TRUE(neighbours.neighbours(1, 6));
        EXPECT_TRUE(neighbours.neighbours(6, 1));
        // A frame does not count as its own neighbour.
        EXPECT_FALSE(neighbours.neighbours(1, 1));
        EXPECT_FALSE(neighbours.neighbours(0, 1));
        const std::vector<FrameCluster> clusters = clusterByNeighbourCount(neighbours);
        ASSERT_EQ(clusters.size(), 3u);
        // Frames 1, 3, 5 and 6 have three neighbours each; the tie goes to the lowest index.
        EXPECT_EQ(clusters[0].centre, 1);
        EXPECT_EQ(clusters[0].members, (std::vector<int>{1, 3, 5, 6}));
        EXPECT_EQ(clusters[1].members, (std::vector<int>{0, 4}));
        // A frame without neighbours still forms a cluster of its own.
        EXPECT_EQ(clusters[2].members, (std::vector<int>{2}));
    }
}

TEST(ClusteringTest, AFrameThatDoesNotMatchTheTemplateIsRefusedByName)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScopedWorkDir dir;
    std::mt19937 random(5);
    std::vector<std::vector<Point3D>> frames = {randomChain(random, 3.0), randomChain(random, 3.0)};
    frames[1].push_back(Point3D());
    dir.write("longer.trafl", trajectoryText(frames, {-1.0, -2.0}));
    // The same frame is now cut from 41 atoms to 37; longer.trafl is already written and keeps the
    // extra atom.
    frames[1].resize(ATOMS - 3);
    dir.write("shorter.trafl", trajectoryText(frames, {-1.0, -2.0}));
    EXPECT_EXIT(TrajectoryFrames({"longer.trafl"}, ATOMS, "t.pdb"), testing::ExitedWithCode(1),
                "frame 2 of trajectory longer.trafl holds 41 atom positions, but the template t.pdb has 40");
    EXPECT_EXIT(TrajectoryFrames({"shorter.trafl"}, ATOMS, "t.pdb"), testing::ExitedWithCode(1),
                "frame 2 of trajectory shorter.trafl holds 37 atom positions, but the template t.pdb has 40");
    // With a template of 45 atoms even the intact first frame of 40 fails, so the message names
    // frame 1 instead of 2.
    EXPECT_EXIT(TrajectoryFrames({"shorter.trafl"}, ATOMS + 5, "t.pdb"), testing::ExitedWithCode(1),
                "frame 1 of trajectory shorter.trafl holds 40 atom positions, but the template t.pdb has 45");
    dir.write("empty.trafl", "");
    EXPECT_EXIT(TrajectoryFrames({"empty.trafl"}, ATOMS, "t.pdb"), testing::ExitedWithCode(1),
                "the trajectories hold no frame to cluster");
}

}  // namespace
