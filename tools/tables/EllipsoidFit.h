#pragma once

#include "geometry/Point3D.h"

#include <string>
#include <vector>

// One Gaussian lobe fitted to the partner's middle points of a pair kind:
// centre = mean, matrix = inverse covariance, so that the quadratic form is
// the squared Mahalanobis distance from the mean.
struct FittedEllipsoid {
    std::string name;
    double amplitude = 1.0;
    Point3D centre;
    Point3D row1, row2, row3;
    double outerCutOff = 0.0;   // A: the farthest fitted point from the centre
    double innerCutOff = 0.0;   // limit on the Mahalanobis distance
    int numberOfPoints = 0;

    double mahalanobisSqr(const Point3D& p) const;
};

// Fits the lobe; regularization (A^2) is added to the covariance diagonal so
// that a few or flat samples still give a finite matrix. Needs at least one point.
FittedEllipsoid fitEllipsoid(const std::string& name, const std::vector<Point3D>& points, double regularization,
                             double innerCutOff);
