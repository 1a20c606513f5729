/*
 * Checks the least-squares fit of one point set onto another against answers known in advance. A
 * set is moved by a chosen rotation and shift, and Superposition, given the original first and the
 * moved copy second, has to return that motion and the expected deviation. Scaled, mirrored and
 * degenerate sets cover the cases where no exact or no unique motion exists.
 */
#include "geometry/Superposition.h"

#include "tools/compare/CoarseGrainedPdb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A chiral, irregular set of points.
const std::vector<Point3D> POINTS = {{1.2, -0.4, 3.1}, {4.7, 2.2, -1.3}, {-2.5, 3.9, 0.6},
                                     {0.3, -3.8, -2.2}, {6.1, 0.7, 4.4}, {-1.9, -1.1, 5.0}};

// Multiplies by the matrix whose rows are given, so the turn is about the origin, and shifts
// afterwards; the other order would turn the shift too.
std::vector<Point3D> transformed(const std::vector<Point3D>& points, const std::array<Point3D, 3>& rotation,
                                 const Point3D& shift)
{
    std::vector<Point3D> out;
    for (const Point3D& p : points)
        out.push_back(Point3D(rotation[0].dot(p), rotation[1].dot(p), rotation[2].dot(p)) + shift);
    return out;
}

Point3D centroidOf(const std::vector<Point3D>& points)
{
    Point3D sum;
    for (const Point3D& p : points)
        sum = sum + p;
    return sum / static_cast<double>(points.size());
}

// Triple product of the rows: +1 for a proper rotation, -1 for one combined with a reflection.
double determinant(const std::array<Point3D, 3>& r) { return r[0].dot(r[1].cross(r[2])); }

TEST(SuperpositionTest, ARigidlyMovedCopyIsRecoveredExactly)
{
    // At a half turn the sine is zero and the matrix is symmetric, so its antisymmetric part no
    // longer gives the axis. About x the matrix is also diagonal (1, -1, -1); the skew axis adds
    // off-diagonal terms.
    const struct {
        const char* what;
        Point3D axis;
        double angle;
    } cases[] = {
        {"no rotation", {0.0, 0.0, 1.0}, 0.0},
        {"small turn", unit(Point3D(1.0, 2.0, -0.5)), 0.3},
        {"half turn about x", {1.0, 0.0, 0.0}, PI},
        {"half turn about a skew axis", unit(Point3D(-1.0, 1.0, 3.0)), PI},
        {"large turn", unit(Point3D(0.2, -0.9, 0.4)), 2.5},
    };
    const Point3D shift(12.0, -7.5, 3.25);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::array<Point3D, 3> rotation = rotationAbout(c.axis, c.angle);
        const std::vector<Point3D> fixed = transformed(POINTS, rotation, shift);
        const Superposition s(POINTS, fixed);
        EXPECT_LT(s.rmsd(), 1e-12);
        // The distances are squared: 1e-24 allows each row to be off by 1e-12.
        for (int row = 0; row < 3; ++row)
            EXPECT_LT(s.rotation()[row].squaredDistance(rotation[row]), 1e-24);
        EXPECT_LT(s.apply(POINTS[2]).squaredDistance(fixed[2]), 1e-24);
    }
}

// Scaling about the centroid cannot be undone by a rigid motion: the best one
// is the rigid part, and the deviation left is |s - 1| times the set's radius
// of gyration.
TEST(SuperpositionTest, AScaledCopyKeepsItsKnownDeviation)
{
    const double scale = 1.1;
    const Point3D centre = centroidOf(POINTS);
    double radiusSqr = 0.0;
    std::vector<Point3D> scaled;
    for (const Point3D& p : POINTS) {
        scaled.push_back(centre + (p - centre) * scale);
        // Adds up to the mean squared distance from the centroid. Each scaled point lies 0.1 times
        // its own distance too far out, so the expected rmsd is 0.1 times the root of this sum.
        radiusSqr += p.squaredDistance(centre) / POINTS.size();
    }
    const std::array<Point3D, 3> rotation = rotationAbout(unit(Point3D(3.0, -1.0, 2.0)), 1.9);
    const Superposition s(POINTS, transformed(scaled, rotation, Point3D(-4.0, 8.0, 1.5)));
    EXPECT_NEAR(s.rmsd(), (scale - 1.0) * std::sqrt(radiusSqr), 1e-12);
    for (int row = 0; row < 3; ++row)
        EXPECT_LT(s.rotation()[row].squaredDistance(rotation[row]), 1e-20);
}

TEST(SuperpositionTest, AMirrorImageIsNotReachedByAReflection)
{
    std::vector<Point3D> mirrored;
    for (const Point3D& p : POINTS)
        mirrored.push_back(Point3D(-p.x, p.y, p.z));
    const Superposition chiral(POINTS, mirrored);
    EXPECT_NEAR(determinant(chiral.rotation()), 1.0, 1e-12);
    EXPECT_GT(chiral.rmsd(), 0.5);

    // A flat set's mirror image is the set turned over.
    std::vector<Point3D> flat, flatMirrored;
    // With z = 0, changing the sign of x equals a half turn about the y axis, a proper rotation,
    // so here the fit must be exact.
    for (const Point3D& p : POINTS) {
        flat.push_back(Point3D(p.x, p.y, 0.0));
        flatMirrored.push_back(Point3D(-p.x, p.y, 0.0));
    }
    EXPECT_LT(Superposition(flat, flatMirrored).rmsd(), 1e-12);
}

TEST(SuperpositionTest, DegenerateSetsStillSuperpose)
{
    const std::array<Point3D, 3> rotation = rotationAbout(unit(Point3D(1.0, 1.0, 0.0)), 0.7);
    const std::vector<Point3D> single = {{1.0, 2.0, 3.0}};
    const std::vector<Point3D> line = {{0.0, 0.0, 0.0}, {1.0, 1.0, 1.0}, {3.0, 3.0, 3.0}};
    const std::vector<Point3D> samePoint = {{2.0, 2.0, 2.0}, {2.0, 2.0, 2.0}, {2.0, 2.0, 2.0}};
    // A single or repeated point fixes no orientation, and a line leaves the spin about itself
    // free. The rotation found may therefore differ from the one applied, and only the deviation
    // and the determinant are compared.
    for (const auto& points : {single, line, samePoint}) {
        const Superposition s(points, transformed(points, rotation, Point3D(5.0, 0.0, -5.0)));
        EXPECT_LT(s.rmsd(), 1e-12);
        EXPECT_NEAR(determinant(s.rotation()), 1.0, 1e-12);
    }
}

TEST(SuperpositionTest, UnpairedSetsAreRefused)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Two empty sets agree in size but have no centroid, so equal counts alone are not enough.
    const std::vector<Point3D> none;
    EXPECT_EXIT(Superposition(POINTS, {POINTS[0]}), ::testing::ExitedWithCode(1),
                "superposition of 6 points onto 1 points is not defined\n");
    EXPECT_EXIT(Superposition(none, none), ::testing::ExitedWithCode(1),
                "superposition of 0 points onto 0 points is not defined\n");
}

}  // namespace
