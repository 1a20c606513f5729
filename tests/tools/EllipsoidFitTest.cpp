/*
 * Checks the fit of an ellipsoid to a cloud of points and its use after a round trip through a
 * file. fitEllipsoid gives the mean as centre and the inverse of the covariance as matrix rows,
 * with its third argument added to the variances. The tests compare this with hand-worked
 * variances and with a covariance summed up here, then write two ellipsoids, load them and ask for
 * contacts on both sides of the cut-off.
 */
#include "EllipsoidFit.h"
#include "TableFileWriter.h"
#include "support/TestSupport.h"
#include "tables/Ellipsoids_ReadAndStore.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Points at +-sx, +-sy, +-sz along the axes around (5, 0, 2): variances
// sx^2 / 3, sy^2 / 3, sz^2 / 3, no covariance.
std::vector<Point3D> axisPoints(double sx, double sy, double sz)
{
    const Point3D centre(5, 0, 2);
    return {centre + Point3D(sx, 0, 0), centre - Point3D(sx, 0, 0), centre + Point3D(0, sy, 0),
            centre - Point3D(0, sy, 0), centre + Point3D(0, 0, sz), centre - Point3D(0, 0, sz)};
}

TEST(EllipsoidFitTest, CentreIsTheMeanAndMatrixTheInverseCovariance)
{
    const FittedEllipsoid e = fitEllipsoid("N_GC_N", axisPoints(0.6, 0.3, 0.9), 0.01, 3.0);
    EXPECT_NEAR(e.centre.distance(Point3D(5, 0, 2)), 0.0, 1e-12);
    // Two of the six points lie 0.6 off in x, so the variance is 2 * 0.36 / 6 = 0.12, and 0.01 is
    // added to it.
    EXPECT_NEAR(e.row1.x, 1.0 / (0.36 / 3 + 0.01), 1e-9);
    EXPECT_NEAR(e.row2.y, 1.0 / (0.09 / 3 + 0.01), 1e-9);
    EXPECT_NEAR(e.row3.z, 1.0 / (0.81 / 3 + 0.01), 1e-9);
    EXPECT_NEAR(e.row1.y, 0.0, 1e-12);
    // The distance of the farthest points, those along z, from the centre.
    EXPECT_NEAR(e.outerCutOff, 0.9, 1e-12);
    EXPECT_EQ(e.numberOfPoints, 6);
    EXPECT_NEAR(e.mahalanobisSqr(Point3D(5.6, 0, 2)), 0.36 / (0.36 / 3 + 0.01), 1e-9);
}

TEST(EllipsoidFitTest, CorrelatedPointsGiveAMatrixThatInvertsTheirCovariance)
{
    std::vector<Point3D> points;
    for (int k = -3; k <= 3; ++k)
        for (int m = -1; m <= 1; ++m)
            points.push_back(Point3D(0.2 * k, 0.2 * k + 0.1 * m, 0.05 * m * k));
    const FittedEllipsoid e = fitEllipsoid("N_AU_N", points, 0.0, 3.0);
    double covariance[3][3] = {};
    for (const Point3D& p : points) {
        const Point3D d = p - e.centre;
        const double v[3] = {d.x, d.y, d.z};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                covariance[i][j] += v[i] * v[j] / points.size();
    }
    const Point3D rows[3] = {e.row1, e.row2, e.row3};
    // Row i times column j has to give the unit matrix; i == j converts to 1 or 0.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(rows[i].dot(Point3D(covariance[0][j], covariance[1][j], covariance[2][j])), i == j, 1e-9);
}

TEST(EllipsoidFitTest, LoadedEllipsoidDecidesContactByTheInnerCutOff)
{
    ScopedWorkDir dir(false);
    const FittedEllipsoid e = fitEllipsoid("N_GC_N", axisPoints(0.6, 0.3, 0.9), 0.01, 2.5);
    // The second ellipsoid makes the lookup by name choose.
    writeEllipsoids("ellipsoids", {e, fitEllipsoid("N_CG_N", axisPoints(0.5, 0.5, 0.5), 0.01, 2.5)});
    Ellipsoids_ReadAndStore loaded("ellipsoids");
    ASSERT_EQ(loaded.get_count(), 2);
    const EllipsoidGauss3D* lobe = loaded.getEllipsoidPtrByName("N_GC_N");
    ASSERT_NE(lobe, nullptr);
    // The standard deviation along x with the added 0.01, about 0.36. The cut-off of 2.5 counts in
    // this unit, so 2.4 lies inside and 2.6 outside.
    const double sigmaX = std::sqrt(0.36 / 3 + 0.01);
    EXPECT_EQ(lobe->isInInnerCutOff(Point3D(5 + 2.4 * sigmaX, 0, 2)), 1);
    EXPECT_EQ(lobe->isInInnerCutOff(Point3D(5 + 2.6 * sigmaX, 0, 2)), 0);
}

}  // namespace
