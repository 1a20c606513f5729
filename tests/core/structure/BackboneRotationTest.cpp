/*
 * Compares two ways of applying one rotation, the direct formula and the matrix built from it,
 * over several axes, angles and points, then checks that the axis itself stays put.
 */
#include "structure/BackboneRotation.h"

#include <gtest/gtest.h>

#include <cmath>

// The matrix that turns the atoms of a rotated stretch is the rotation of
// Rodrigues' formula, whatever the axis and the angle.

namespace {

TEST(BackboneRotationTest, MatrixTurnsPointsAsTheRotation)
{
    // The axes are mostly off the origin and not of unit length, and the angles include a negative
    // one, a half turn and zero.
    const struct {
        Point3D from, to;
        double angle;
    } rotations[] = {
        {Point3D(0, 0, 0), Point3D(0, 0, 1), 0.5 * PI},
        {Point3D(1, 2, 3), Point3D(4, -2, 7), 2.1},
        {Point3D(-5, 0.5, 2), Point3D(-5.3, 8, -1), -0.7},
        {Point3D(10, 10, 10), Point3D(11, 10, 10), PI},
        {Point3D(3, -4, 1), Point3D(2, -1, 6), 0.0},
    };
    const Point3D points[] = {Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(-3.5, 2.25, 8), Point3D(12, -7, 0.5)};
    for (const auto& r : rotations) {
        const AxisRotation rotation(r.from, r.to, r.angle);
        const AxisRotation::Matrix matrix(rotation);
        for (const Point3D& p : points) {
            const Point3D expected = rotation.apply(p);
            const Point3D turned = matrix.apply(p);
            EXPECT_NEAR(turned.x, expected.x, 1e-12) << r.angle;
            EXPECT_NEAR(turned.y, expected.y, 1e-12) << r.angle;
            EXPECT_NEAR(turned.z, expected.z, 1e-12) << r.angle;
        }
        // A point on the axis must not move, which tests the matrix without relying on
        // rotation.apply; for the fourth axis it is (10.3, 10, 10).
        const Point3D onAxis = r.from + (r.to - r.from) * 0.3;
        EXPECT_NEAR(matrix.apply(onAxis).distance(onAxis), 0.0, 1e-12) << r.angle;
    }
}

}  // namespace
