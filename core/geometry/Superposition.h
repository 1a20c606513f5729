#pragma once

#include "geometry/Point3D.h"

#include <array>
#include <vector>

// The rigid motion that brings a set of points closest, in the least-squares
// sense, to a paired set: a proper rotation about the moving set's centroid
// followed by the shift onto the fixed set's centroid. The rotation is the
// unit quaternion that maximizes the overlap of the two centred sets, the
// eigenvector of the largest eigenvalue of their 4 x 4 key matrix.
class Superposition {
public:
    // The correlation of two centred sets: entry [a][b] is the sum over the
    // pairs of x_a (moving) times y_b (fixed).
    using Correlation = std::array<std::array<double, 3>, 3>;

    // The largest overlap, over all rotations R, of the sum of (R x_i) . y_i:
    // the largest eigenvalue of the key matrix, found by Newton's method on
    // its characteristic polynomial. With the sums of squares gx,
    // gy of two centred sets of n points the least RMSD is
    // sqrt((gx + gy - 2 overlap) / n), without the rotation being applied;
    // fast for many comparisons, but less precise than rmsd() for close sets.
    static double largestOverlap(const Correlation& correlation);

    // moving[i] is paired with fixed[i]; both sets hold the same, nonzero
    // number of points.
    Superposition(const std::vector<Point3D>& moving, const std::vector<Point3D>& fixed);

    // A point of the moving set's frame carried onto the fixed set.
    Point3D apply(const Point3D& p) const;
    // Rows of the rotation matrix.
    const std::array<Point3D, 3>& rotation() const { return rows; }
    // Root-mean-square distance between the superposed moving set and the fixed set (A).
    double rmsd() const { return deviation; }

private:
    std::array<Point3D, 3> rows;
    Point3D movingCentroid;
    Point3D fixedCentroid;
    double deviation = 0.0;
};
