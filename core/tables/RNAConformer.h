#pragma once

#include "geometry/Point3D.h"

#include <vector>

// A rigid set of points in a nucleotide's local frame, observed at the
// backbone pseudo-torsions eta and theta.
class RNAConformer {
public:
    RNAConformer(const Point3D* pts, int n, double eta, double theta);
    RNAConformer(const Point3D* pts, int n);

    const std::vector<Point3D>* getPointsPtr() const { return &points; }
    double get_bbAngleEta() const { return bbAngleEta; }
    double get_bbAngleTheta() const { return bbAngleTheta; }

private:
    std::vector<Point3D> points;
    double bbAngleEta;
    double bbAngleTheta;
};
