/*
 * Checks the point arithmetic, the table-based torsion angle and the two arc cosines behind the
 * angle methods. Most torsion tests fix three points through torsionTo and move only the fourth,
 * so the expected angle can be read from its y and z. Many expected values are entries of
 * arccosValues, compared exactly, which pins the truncation of the table index. The suite set-up
 * runs initRemoteFunctions once, before the first test.
 */
#include "geometry/Arccos.h"
#include "geometry/Point3D.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Point3DTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ScopedWorkDir dir;
        initRemoteFunctions();
    }
};

// Torsion of a = (0, 1, 0), b = origin, c = (1, 0, 0) and d.
double torsionTo(const Point3D& d) { return Point3D(0, 1, 0).torsionalAngle(Point3D(0, 0, 0), Point3D(1, 0, 0), d); }

TEST_F(Point3DTest, TorsionOfPlanarPointsIsZeroOnOneSideAndPiOnOpposite)
{
    EXPECT_EQ(torsionTo(Point3D(1, 1, 0)), 0.0);  // cosine exactly 1
    EXPECT_EQ(torsionTo(Point3D(1, -1, 0)), PI);  // cosine exactly -1
    EXPECT_EQ(torsionTo(Point3D(1, 5, 0)), 0.0);
}

TEST_F(Point3DTest, TorsionComesFromTheTableWithoutInterpolation)
{
    // A cosine just below 1 truncates to entry 499, not to 0.
    EXPECT_EQ(torsionTo(Point3D(1, 1, 0.01)), arccosValues[499]);
    // The true angle is atan(0.01), about 0.01, so near a cosine of 1 the table is off by several
    // times the angle itself.
    EXPECT_GT(arccosValues[499], 0.05);
    EXPECT_EQ(torsionTo(Point3D(1, 0, 1)), arccosValues[250]);
}

TEST_F(Point3DTest, MirrorImagesGiveThetaAndTwoPiMinusTheta)
{
    EXPECT_EQ(torsionTo(Point3D(1, 0, -1)), TWO_PI - arccosValues[250]);
    // y and z are the cosine and sine of 60 degrees. One table step, 0.004 in the cosine, is about
    // 0.005 rad here, within the tolerance.
    const double plus60 = torsionTo(Point3D(1, 0.5, std::sqrt(0.75)));
    const double minus60 = torsionTo(Point3D(1, 0.5, -std::sqrt(0.75)));
    EXPECT_NEAR(plus60, radians(60.0), 0.01);
    EXPECT_NEAR(minus60, radians(300.0), 0.01);  // -60 degrees, carried into [0, 2 pi)
    EXPECT_DOUBLE_EQ(minus60, TWO_PI - plus60);
}

TEST_F(Point3DTest, CollinearPointsGiveZeroTorsion)
{
    // One plane normal has zero length in each case: that of a, b, c here, that of b, c, d below.
    EXPECT_EQ(Point3D(-1, 0, 0).torsionalAngle(Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(1, 1, 0)), 0.0);
    EXPECT_EQ(torsionTo(Point3D(2, 0, 0)), 0.0);
}

TEST_F(Point3DTest, ZeroTorsionStaysZeroWhenRoundingTurnsItsSign)
{
    // d - c parallel to a - b: the normals agree (cosine 1), but the rounded
    // m1 . b3 comes out slightly negative here.
    const Point3D a(0.1, 0.3, 0.7), b(0.2, 0.05, 0.4), c(0.9, 0.5, 0.1);
    EXPECT_EQ(a.torsionalAngle(b, c, c + (a - b) * 0.5), 0.0);
}

TEST_F(Point3DTest, ArccosTruncatesItsIndex)
{
    // The entries fit an index of (x + 1) * 250 cut to an integer: 0.5019 gives 375.475, so 375;
    // -0.999 gives 0.25, so 0.
    EXPECT_EQ(arccos(0.0), arccosValues[250]);
    EXPECT_EQ(arccos(-0.999), arccosValues[0]);
    EXPECT_EQ(arccos(0.999), arccosValues[499]);
    EXPECT_EQ(arccos(1.0), arccosValues[500]);
    EXPECT_EQ(arccos(0.5019), arccosValues[375]);
}

TEST_F(Point3DTest, AnglePreciseUsesTheLibraryArcCosineAndClampsRounding)
{
    EXPECT_DOUBLE_EQ(Point3D(1, 0, 0).anglePrecise(Point3D(0, 2, 0)), PI / 2);
    EXPECT_DOUBLE_EQ(Point3D(1, 2, 3).anglePrecise(Point3D(-2, -4, -6)), PI);
    const Point3D v(0.1, 0.7, 0.3);
    // Rounding can push the cosine of parallel vectors just above 1, where std::acos returns NaN.
    EXPECT_EQ(v.anglePrecise(v * 3.0), 0.0);
    EXPECT_NEAR(Point3D(1, 0, 0).anglePrecise(Point3D(1, 1, 0)), PI / 4, 1e-15);
}

TEST_F(Point3DTest, ChangeDistanceKeepsAnchorOrMidpoint)
{
    Point3D p(3, 0, 0);
    const Point3D anchor(1, 0, 0);
    p.change_distance_asymmetric(anchor, 4.0);
    EXPECT_DOUBLE_EQ(p.x, 5.0);
    EXPECT_EQ(anchor.x, 1.0);

    Point3D a(0, 0, 0), b(2, 0, 0);
    a.change_distance_symmetric(b, 6.0);
    EXPECT_DOUBLE_EQ(a.x, -2.0);
    EXPECT_DOUBLE_EQ(b.x, 4.0);

    Point3D q(1, 2, 3), r(4, -2, 3);  // 5 apart, midpoint (2.5, 0, 3)
    q.change_distance_symmetric(r, 2.5);
    EXPECT_DOUBLE_EQ(q.distance(r), 2.5);
    EXPECT_DOUBLE_EQ((q.x + r.x) * 0.5, 2.5);
    EXPECT_DOUBLE_EQ((q.y + r.y) * 0.5, 0.0);
    // Half the difference, (1.5, -2, 0), shrinks by 2.5 / 5, so q.x is 2.5 - 0.75.
    EXPECT_DOUBLE_EQ(q.x, 1.75);
    EXPECT_DOUBLE_EQ(q.y, 1.0);
}

TEST_F(Point3DTest, ArithmeticAndConversions)
{
    const Point3D p = (Point3D(1, 2, 3) + Point3D(3, 2, 1) - Point3D(0, 0, 4)) * 2.0 / 4.0;
    EXPECT_EQ(p.x, 2.0);
    EXPECT_EQ(p.y, 2.0);
    EXPECT_EQ(p.z, 0.0);
    EXPECT_EQ(Point3D(0, 0, 0).distance(Point3D(3, 4, 12)), 13.0);
    EXPECT_DOUBLE_EQ(unit(Point3D(0, 3, 4)).y, 0.6);
    EXPECT_EQ(sqr(-3.0), 9.0);
    EXPECT_DOUBLE_EQ(radians(180.0), PI);
    EXPECT_DOUBLE_EQ(degrees(PI / 2), 90.0);
}

}  // namespace
