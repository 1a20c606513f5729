#include "tables/RNAConformer.h"

namespace {

// Angles given to conformers of files without eta and theta.
constexpr double DEFAULT_ETA = 2.9;
constexpr double DEFAULT_THETA = 3.7;

}  // namespace

RNAConformer::RNAConformer(const Point3D* pts, int n, double eta, double theta)
    : points(pts, pts + (n > 0 ? n : 0)), bbAngleEta(eta), bbAngleTheta(theta)
{
}

RNAConformer::RNAConformer(const Point3D* pts, int n) : RNAConformer(pts, n, DEFAULT_ETA, DEFAULT_THETA) {}
