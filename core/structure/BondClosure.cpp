/*
 * Alternates between restoring the pair's length and restoring both anchor distances until they
 * agree or the passes run out.
 */
#include "structure/BondClosure.h"

namespace {
constexpr int MAX_CLOSURE_PASSES = 100;
constexpr double CLOSURE_TOLERANCE = 0.002;
}  // namespace

bool closeBetweenAnchors(Point3D& a, Point3D& b, double pairLength, const Point3D& anchorA, double lengthA,
                         const Point3D& anchorB, double lengthB)
{
    for (int pass = 0; pass < MAX_CLOSURE_PASSES; ++pass) {
        a.change_distance_symmetric(b, pairLength);
        a.change_distance_asymmetric(anchorA, lengthA);
        b.change_distance_asymmetric(anchorB, lengthB);
        // The anchor pulls came last, so only the pair's length can still be off.
        const double d = a.distance(b);
        if (pairLength - CLOSURE_TOLERANCE < d && d < pairLength + CLOSURE_TOLERANCE)
            return true;
    }
    return false;
}
